/*
 * Keeps the time of the last run on a steady clock and at most one held timer. Request either runs
 * at once or starts a timer for the rest of the interval. Every run, whether by timer or reported
 * through RanNow, first cancels the held timer.
 */
#include "views/refreshthrottle.h"

namespace vuzeve {

RefreshThrottle::RefreshThrottle(Clock& clock, TimerService& timers, int intervalMs,
                                 std::function<void()> action)
    : m_clock(clock), m_timers(timers), m_intervalMs(intervalMs), m_action(std::move(action)) {}

RefreshThrottle::~RefreshThrottle() {
    CancelHeld();
}

void RefreshThrottle::Request() {
    if (m_timer != 0) {
        return;  // one run is already due
    }
    const int64_t since = m_clock.SteadyMilliseconds() - m_lastRun;
    // The first request always runs, and a negative gap counts as the interval being over.
    if (!m_ran || since >= m_intervalMs || since < 0) {
        Run();
        return;
    }
    // With a 1000 ms interval and the last run 300 ms ago, the timer fires in 700 ms. The
    // destructor kills it, so the captured this never outlives the object.
    m_timer = m_timers.StartTimer(static_cast<int>(m_intervalMs - since), [this] {
        CancelHeld();
        Run();
    });
}

void RefreshThrottle::RanNow() {
    CancelHeld();
    m_ran = true;
    m_lastRun = m_clock.SteadyMilliseconds();
}

void RefreshThrottle::Run() {
    RanNow();
    m_action();
}

void RefreshThrottle::CancelHeld() {
    if (m_timer != 0) {
        m_timers.KillTimer(m_timer);
        m_timer = 0;
    }
}

}  // namespace vuzeve
