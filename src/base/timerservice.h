#pragma once

#include <cstdint>
#include <functional>

namespace vuzeve {

// Repeating timers for the core (message retries, …). The UI runs them on QTimer; tests
// drive a fake that fires when told to.
class TimerService {
public:
    using TimerId = uint64_t;
    using Callback = std::function<void()>;

    virtual ~TimerService() = default;
    // Starts a timer that calls `callback` every `periodMs` until killed. Never returns 0.
    virtual TimerId StartTimer(int periodMs, Callback callback) = 0;
    // Stops it; killing an unknown or already killed timer does nothing. Safe from inside
    // the timer's own callback.
    virtual void KillTimer(TimerId id) = 0;
};

}  // namespace vuzeve
