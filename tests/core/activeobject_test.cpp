/*
 * Tests ActiveObject's thread life cycle with a worker whose Run waits on a condition variable
 * until FlushThread sets m_flushed. ignoreFlush keeps the worker inside Run after a flush, so
 * Kill's time limit and WaitForEnd's polling can be checked. Clearing it then lets the thread
 * leave.
 */
#include "base/activeobject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vuzeve {
namespace {

using namespace std::chrono_literals;

// A worker that blocks until flushed, as a blocking read does until its port closes.
class BlockingWorker : public ActiveObject {
public:
    // Stop runs before the mutex and condition variable are destroyed, so the thread never waits
    // on dead members.
    ~BlockingWorker() override { Stop(); }

    std::atomic<int> inits{0};
    std::atomic<int> loops{0};
    std::atomic<bool> ignoreFlush{false};

protected:
    void InitThread() override { ++inits; }
    void Run() override {
        std::unique_lock lock(m_mutex);
        // The 5 ms wait makes the loop recheck IsDying and ignoreFlush even without a
        // notification, so clearing ignoreFlush is enough to end it.
        while (!IsDying() || ignoreFlush) {
            ++loops;
            m_wake.wait_for(lock, 5ms, [this] { return m_flushed && !ignoreFlush; });
        }
    }
    void FlushThread() override {
        std::lock_guard lock(m_mutex);
        m_flushed = true;
        m_wake.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_flushed = false;
};

TEST(ActiveObject, RunsOnlyAfterResumeAndEndsOnKill) {
    BlockingWorker worker;
    // After 20 ms with no Resume, no thread has run InitThread.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(worker.inits, 0);
    EXPECT_FALSE(worker.IsStarted());

    worker.Resume();
    worker.Resume();  // a second resume starts nothing more
    // Once Run has looped, InitThread has already run, so the count can be checked without a race.
    while (worker.loops == 0) {
        std::this_thread::yield();
    }
    EXPECT_EQ(worker.inits, 1);
    EXPECT_FALSE(worker.HasEnded());

    EXPECT_TRUE(worker.Kill());
    EXPECT_TRUE(worker.HasEnded());
    EXPECT_TRUE(worker.IsDying());
}

TEST(ActiveObject, KillOfANeverStartedWorkerReturnsAtOnce) {
    BlockingWorker worker;
    EXPECT_TRUE(worker.Kill(0ms));
    EXPECT_EQ(worker.inits, 0);
}

TEST(ActiveObject, KillGivesUpAfterItsWaitAndStopStillJoins) {
    BlockingWorker worker;
    worker.ignoreFlush = true;
    worker.Resume();
    // The flush is ignored, so Run is still going when the 30 ms run out and Kill reports failure.
    EXPECT_FALSE(worker.Kill(30ms));
    EXPECT_FALSE(worker.HasEnded());
    worker.ignoreFlush = false;
    // Stop joins once the worker may leave, so HasEnded holds afterwards.
    worker.Stop();
    EXPECT_TRUE(worker.HasEnded());
}

TEST(ActiveObject, WaitForEndWaitsInSlicesUntilTheWorkerHasLeftRun) {
    BlockingWorker idle;
    EXPECT_TRUE(idle.WaitForEnd(0ms));  // never started

    BlockingWorker worker;
    worker.ignoreFlush = true;
    worker.Resume();
    EXPECT_FALSE(worker.Kill(0ms));
    EXPECT_FALSE(worker.WaitForEnd(20ms));
    EXPECT_FALSE(worker.HasEnded());
    worker.ignoreFlush = false;
    // Polls in 5 ms slices until the released worker has left Run.
    while (!worker.WaitForEnd(5ms)) {
    }
    EXPECT_TRUE(worker.HasEnded());
    EXPECT_TRUE(worker.WaitForEnd(0ms));
}

}  // namespace
}  // namespace vuzeve
