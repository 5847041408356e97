#pragma once

#include <cstdint>

#include "base/systemtime.h"

namespace vuzeve {

// Where the core asks for the time, so tests can set it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual SystemTime LocalNow() const = 0;
    virtual SystemTime UtcNow() const = 0;
    // Milliseconds on a steady scale, for intervals.
    virtual int64_t SteadyMilliseconds() const = 0;
    // The UTC time of a local calendar time (the zone's offset on that date, not today's).
    // This default applies the offset of now.
    virtual SystemTime LocalToUtc(const SystemTime& local) const;
};

// The machine's clock.
class SystemClock : public Clock {
public:
    SystemTime LocalNow() const override;
    SystemTime UtcNow() const override;
    int64_t SteadyMilliseconds() const override;
    SystemTime LocalToUtc(const SystemTime& local) const override;
};

// A clock that stands still until told to move: for tests.
class ManualClock : public Clock {
public:
    explicit ManualClock(SystemTime localStart = {2026, 1, 4, 1, 12, 0, 0, 0},
                         int64_t utcOffsetSeconds = 0);

    SystemTime LocalNow() const override;
    SystemTime UtcNow() const override;
    int64_t SteadyMilliseconds() const override { return m_steadyMs; }
    SystemTime LocalToUtc(const SystemTime& local) const override;

    void AdvanceSeconds(int64_t seconds) { AdvanceMilliseconds(seconds * 1000); }
    void AdvanceMilliseconds(int64_t ms);
    void SetLocal(const SystemTime& local);

private:
    int64_t m_localMs;  // local calendar time in milliseconds since 1970
    int64_t m_utcOffsetSeconds;
    int64_t m_steadyMs = 0;
};

}  // namespace vuzeve
