#include "views/refreshthrottle.h"

#include <gtest/gtest.h>

#include "base/manualtimerservice.h"

namespace vuzeve {
namespace {

// A second's throttle on a clock and timers that move together.
class RefreshThrottleTest : public ::testing::Test {
protected:
    void Advance(int64_t ms) {
        for (int64_t i = 0; i < ms; ++i) {
            clock.AdvanceMilliseconds(1);
            timers.AdvanceMilliseconds(1);
        }
    }

    ManualClock clock;
    ManualTimerService timers;
    std::vector<int64_t> runs;  // when the action ran
    RefreshThrottle throttle{clock, timers, 1000,
                             [this] { runs.push_back(clock.SteadyMilliseconds()); }};
};

TEST_F(RefreshThrottleTest, AtMostOnceASecondAndNoRequestLost) {
    throttle.Request();  // the first runs at once
    Advance(200);
    throttle.Request();  // held until a second after the first run
    throttle.Request();
    Advance(300);
    throttle.Request();
    EXPECT_TRUE(throttle.Pending());
    Advance(600);
    EXPECT_EQ(runs, (std::vector<int64_t>{0, 1000}));
    EXPECT_FALSE(throttle.Pending());
    EXPECT_EQ(timers.ActiveCount(), 0u);

    // Quiet for longer than a second: the next request runs at once.
    Advance(1500);
    throttle.Request();
    EXPECT_EQ(runs.back(), 2600);
}

TEST_F(RefreshThrottleTest, ARunByOtherMeansCountsAndDropsTheHeldRequest) {
    throttle.Request();
    Advance(100);
    throttle.Request();
    throttle.RanNow();  // the hourly refresh filled everything just now
    Advance(2000);
    EXPECT_EQ(runs, (std::vector<int64_t>{0}));

    throttle.RanNow();
    throttle.Request();
    EXPECT_TRUE(throttle.Pending());
}

TEST_F(RefreshThrottleTest, DestroyingStopsAHeldRequest) {
    {
        RefreshThrottle own(clock, timers, 1000, [this] { runs.push_back(-1); });
        own.Request();
        own.Request();
        EXPECT_EQ(timers.ActiveCount(), 1u);
    }
    EXPECT_EQ(timers.ActiveCount(), 0u);
    Advance(1500);
    EXPECT_EQ(runs, (std::vector<int64_t>{-1}));
}

}  // namespace
}  // namespace vuzeve
