#include "base/qttimerservice.h"

namespace vuzeve {

QtTimerService::QtTimerService(QObject* parent) : QObject(parent) {}

QtTimerService::~QtTimerService() {
    for (auto& [id, entry] : m_timers) {
        entry.timer->stop();
    }
    // The timers are children of this object and go with it.
}

TimerService::TimerId QtTimerService::StartTimer(int periodMs, Callback callback) {
    const TimerId id = m_nextId++;
    auto* timer = new QTimer(this);
    timer->setInterval(periodMs);
    timer->setTimerType(Qt::CoarseTimer);
    connect(timer, &QTimer::timeout, this, [this, id] { Fire(id); });
    m_timers.emplace(id, Entry{timer, std::make_shared<Callback>(std::move(callback))});
    timer->start();
    return id;
}

void QtTimerService::KillTimer(TimerId id) {
    const auto it = m_timers.find(id);
    if (it == m_timers.end()) {
        return;
    }
    QTimer* timer = it->second.timer;
    m_timers.erase(it);
    timer->stop();
    // Later: the kill may come from inside this timer's own timeout.
    timer->deleteLater();
}

void QtTimerService::Fire(TimerId id) {
    const auto it = m_timers.find(id);
    if (it == m_timers.end()) {
        return;
    }
    const std::shared_ptr<Callback> callback = it->second.callback;
    (*callback)();
}

}  // namespace vuzeve
