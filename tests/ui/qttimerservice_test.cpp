/*
 * Tests QtTimerService's repeating timers: killing a timer from its own callback, killing it
 * twice, killing an unknown id, ActiveCount, and destruction with a timer still running.
 */
#include "base/qttimerservice.h"

#include <gtest/gtest.h>

#include <QTest>

#include "enginesimprocess.h"

namespace vuzeve {
namespace {

TEST(QtTimerService, RepeatsUntilKilledEvenFromItsOwnTick) {
    QtTimerService timers;
    int ticks = 0;
    int others = 0;
    TimerService::TimerId id = 0;
    id = timers.StartTimer(5, [&] {
        if (++ticks == 3) {
            timers.KillTimer(id);
            timers.KillTimer(id);  // twice: nothing happens
        }
    });
    const TimerService::TimerId other = timers.StartTimer(5, [&] { ++others; });
    EXPECT_NE(id, 0U);
    EXPECT_NE(other, id);
    // Waiting for six ticks of the second timer shows that it keeps running after the first one is
    // killed on its third tick.
    ASSERT_TRUE(WaitFor([&] { return ticks == 3 && others >= 6; }));
    EXPECT_EQ(timers.ActiveCount(), 1U);
    QTest::qWait(30);
    EXPECT_EQ(ticks, 3);

    timers.KillTimer(12345);  // unknown
    timers.KillTimer(other);
    const int seen = others;
    QTest::qWait(30);
    EXPECT_EQ(others, seen);
    EXPECT_EQ(timers.ActiveCount(), 0U);
}

TEST(QtTimerService, GoesWithRunningTimers) {
    int ticks = 0;
    {
        QtTimerService timers;
        timers.StartTimer(1, [&] { ++ticks; });
        ASSERT_TRUE(WaitFor([&] { return ticks > 0; }));
    }
    const int seen = ticks;
    // No tick arrives after the service is destroyed, even though the timer was never killed.
    QTest::qWait(20);
    EXPECT_EQ(ticks, seen);
}

}  // namespace
}  // namespace vuzeve
