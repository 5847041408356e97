#pragma once

#include <map>

#include "base/timerservice.h"

namespace vuzeve {

// Timers on a simulated time line: AdvanceMilliseconds fires every due tick in time order.
class ManualTimerService : public TimerService {
public:
    TimerId StartTimer(int periodMs, Callback callback) override;
    void KillTimer(TimerId id) override;

    void AdvanceMilliseconds(int64_t ms);
    size_t ActiveCount() const { return m_timers.size(); }
    int64_t Now() const { return m_now; }

private:
    struct Timer {
        int64_t periodMs;
        int64_t due;
        Callback callback;
    };
    std::map<TimerId, Timer> m_timers;
    TimerId m_nextId = 1;
    int64_t m_now = 0;
};

}  // namespace vuzeve
