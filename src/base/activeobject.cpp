#include "base/activeobject.h"

namespace vuzeve {

ActiveObject::~ActiveObject() {
    // A derived destructor should have stopped the worker already; joining here only keeps a
    // forgotten Stop() from ending the process.
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void ActiveObject::Resume() {
    if (m_started) {
        return;
    }
    m_started = true;
    m_thread = std::thread([this] { ThreadEntry(); });
}

void ActiveObject::ThreadEntry() {
    InitThread();
    Run();
    std::lock_guard lock(m_mutex);
    m_ended = true;
    m_endedChanged.notify_all();
}

bool ActiveObject::Kill(std::chrono::milliseconds wait) {
    m_dying.fetch_add(1, std::memory_order_acq_rel);
    FlushThread();
    return WaitForEnd(wait);
}

bool ActiveObject::WaitForEnd(std::chrono::milliseconds wait) const {
    if (!m_started) {
        return true;
    }
    std::unique_lock lock(m_mutex);
    return m_endedChanged.wait_for(lock, wait, [this] { return m_ended; });
}

void ActiveObject::Stop() {
    if (!IsDying()) {
        Kill();
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool ActiveObject::HasEnded() const {
    std::lock_guard lock(m_mutex);
    return m_ended;
}

}  // namespace vuzeve
