#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vuzeve {

// A worker thread owned by an object: the GPS reader and the internet gateway run their
// blocking reads on one. The thread is made at construction but runs only after Resume():
// InitThread, then Run. Kill raises the dying counter and calls FlushThread, which must wake
// a blocked Run so that it sees IsDying() and returns.
//
// Derived classes must call Stop() in their destructor: Run is theirs, and it must not be
// running while their part of the object is torn down.
class ActiveObject {
public:
    ActiveObject() = default;
    virtual ~ActiveObject();
    ActiveObject(const ActiveObject&) = delete;
    ActiveObject& operator=(const ActiveObject&) = delete;

    // Starts the worker (once; later calls do nothing).
    void Resume();
    // Asks the worker to end and waits at most `wait` for it. True when it has ended (or
    // never started).
    bool Kill(std::chrono::milliseconds wait = std::chrono::milliseconds(2000));
    // Kill, then wait for the worker to end however long it takes, and release the thread.
    void Stop();

    bool IsDying() const { return m_dying.load(std::memory_order_acquire) != 0; }
    bool IsStarted() const { return m_started; }
    // True when the worker was started and has left Run.
    bool HasEnded() const;
    // Waits at most `wait` for a started worker to leave Run; true when it has (or never
    // started). Lets an owner wait in slices, doing other work between them.
    bool WaitForEnd(std::chrono::milliseconds wait) const;

protected:
    virtual void InitThread() = 0;
    virtual void Run() = 0;
    // Called by Kill on the caller's thread; must make a blocked Run return soon.
    virtual void FlushThread() = 0;

private:
    void ThreadEntry();

    std::atomic<int> m_dying{0};
    bool m_started = false;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_endedChanged;
    bool m_ended = false;
};

}  // namespace vuzeve
