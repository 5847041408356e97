#pragma once

#include <cstdint>
#include <functional>

#include "base/clock.h"
#include "base/timerservice.h"

namespace vuzeve {

// Runs an action at most once per interval however often it is asked for: a request within
// the interval after the last run is held, and one run follows when the interval is over.
// Single-threaded.
class RefreshThrottle {
public:
    RefreshThrottle(Clock& clock, TimerService& timers, int intervalMs,
                    std::function<void()> action);
    ~RefreshThrottle();
    RefreshThrottle(const RefreshThrottle&) = delete;
    RefreshThrottle& operator=(const RefreshThrottle&) = delete;

    // Runs the action now, or once the interval since the last run is over.
    void Request();
    // Tells of a run made by other means (the first fill, the hourly one): it counts as the
    // last run and a held request is dropped.
    void RanNow();
    bool Pending() const { return m_timer != 0; }

private:
    void Run();
    void CancelHeld();

    Clock& m_clock;
    TimerService& m_timers;
    int m_intervalMs;
    std::function<void()> m_action;
    bool m_ran = false;
    int64_t m_lastRun = 0;
    TimerService::TimerId m_timer = 0;
};

}  // namespace vuzeve
