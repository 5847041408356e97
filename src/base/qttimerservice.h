#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

#include "base/timerservice.h"

namespace vuzeve {

// The core's repeating timers on QTimer, delivered by the owner thread's event loop (the
// message retries run here).
class QtTimerService : public QObject, public TimerService {
    Q_OBJECT
public:
    explicit QtTimerService(QObject* parent = nullptr);
    ~QtTimerService() override;

    TimerId StartTimer(int periodMs, Callback callback) override;
    void KillTimer(TimerId id) override;

    size_t ActiveCount() const { return m_timers.size(); }

private:
    struct Entry {
        QTimer* timer;
        // Shared so a tick keeps its callback alive while the callback kills its own timer.
        std::shared_ptr<Callback> callback;
    };
    void Fire(TimerId id);

    std::map<TimerId, Entry> m_timers;
    TimerId m_nextId = 1;
};

}  // namespace vuzeve
