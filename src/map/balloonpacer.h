#pragma once

#include <cstdint>
#include <optional>

#include "base/clock.h"

namespace vuzeve {

// Spaces the first-time balloons out: with a busy channel a new station is heard every few
// seconds, and a balloon each time would keep the middle of the map covered. Only a balloon
// that was really shown starts the pause.
class BalloonPacer {
public:
    static constexpr int64_t kPauseMs = 30000;

    explicit BalloonPacer(const Clock& clock, int64_t pauseMs = kPauseMs)
        : m_clock(clock), m_pauseMs(pauseMs) {}

    // Whether a balloon may be shown now.
    bool IsDue() const {
        return !m_lastShown || m_clock.SteadyMilliseconds() - *m_lastShown >= m_pauseMs;
    }
    // A balloon was shown now.
    void Shown() { m_lastShown = m_clock.SteadyMilliseconds(); }

private:
    const Clock& m_clock;
    int64_t m_pauseMs;
    std::optional<int64_t> m_lastShown;
};

}  // namespace vuzeve
