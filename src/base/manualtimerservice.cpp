#include "base/manualtimerservice.h"

#include <algorithm>

namespace vuzeve {

TimerService::TimerId ManualTimerService::StartTimer(int periodMs, Callback callback) {
    const TimerId id = m_nextId++;
    const int64_t period = std::max(1, periodMs);
    m_timers.emplace(id, Timer{period, m_now + period, std::move(callback)});
    return id;
}

void ManualTimerService::KillTimer(TimerId id) {
    m_timers.erase(id);
}

void ManualTimerService::AdvanceMilliseconds(int64_t ms) {
    const int64_t end = m_now + ms;
    for (;;) {
        // The earliest due timer; ties fire in the order they were started.
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.due <= end &&
                (next == m_timers.end() || it->second.due < next->second.due)) {
                next = it;
            }
        }
        if (next == m_timers.end()) {
            break;
        }
        m_now = next->second.due;
        next->second.due += next->second.periodMs;
        // Copy: the callback may kill its own timer.
        Callback callback = next->second.callback;
        callback();
    }
    m_now = end;
}

}  // namespace vuzeve
