#include "aprs/stationalarms.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/memoryprofile.h"

namespace vuzeve {
namespace {

using Calls = std::set<std::string, std::less<>>;

TEST(StationAlarms, MarksAreKeptInTheProfileAcrossARestart) {
    MemoryProfile profile;
    ManualClock clock;
    {
        StationAlarms alarms(profile, clock);
        EXPECT_TRUE(alarms.Calls().empty());
        EXPECT_TRUE(alarms.Toggle("DB0HML"));
        alarms.Set("N0CALL-9", true);
        // An object name may hold blanks and commas.
        alarms.Set("EVENT, 1", true);
        alarms.Set("", true);  // no call, no mark
        EXPECT_TRUE(alarms.IsSet("DB0HML"));
        EXPECT_FALSE(alarms.IsSet("DB0HM"));
    }
    {
        StationAlarms again(profile, clock);
        EXPECT_EQ(again.Calls(), (Calls{"DB0HML", "EVENT, 1", "N0CALL-9"}));
        // Cleared marks stay cleared: the shorter list leaves an old key behind, unread.
        EXPECT_FALSE(again.Toggle("DB0HML"));
        again.Set("N0CALL-9", false);
    }
    StationAlarms third(profile, clock);
    EXPECT_EQ(third.Calls(), (Calls{"EVENT, 1"}));
}

TEST(StationAlarms, DamagedProfileValuesAreReadAsFarAsTheyMakeSense) {
    const struct {
        const char* name;
        const char* count;
        Calls calls;
    } cases[] = {
        {"NoNumber", "many", {}},
        {"Negative", "-3", {}},
        {"PastTheKeys", "4", {"A1", "B2"}},  // CALL2 missing, CALL3 empty
        {"Huge", "2147483647", {"A1", "B2"}},
    };
    for (const auto& c : cases) {
        MemoryProfile profile;
        ManualClock clock;
        profile.WriteText(StationAlarms::kSection, "COUNT", c.count);
        profile.WriteText(StationAlarms::kSection, "CALL0", "A1");
        profile.WriteText(StationAlarms::kSection, "CALL1", "B2");
        profile.WriteText(StationAlarms::kSection, "CALL3", "");
        const StationAlarms alarms(profile, clock);
        EXPECT_EQ(alarms.Calls(), c.calls) << c.name;
    }
}

// Frames of a marked station sound the alarm; copies within the repeat pause do not.
TEST(StationAlarms, WhichFramesSoundTheAlarm) {
    MemoryProfile profile;
    ManualClock clock;
    StationAlarms alarms(profile, clock);
    EXPECT_FALSE(alarms.Triggers("DB0HML"));  // nothing marked
    alarms.Set("DB0HML", true);
    alarms.Set("W1AW", true);
    const struct {
        int64_t atMs;
        const char* call;
        bool sounds;
    } steps[] = {
        {0, "DB0HML", true},      {0, "DB0HM", false},      // another call
        {0, "db0hml", false},     {2000, "DB0HML", false},  // a digipeated copy
        {2000, "W1AW", true},                               // each call has its own pause
        {29999, "DB0HML", false}, {30000, "DB0HML", true},
        {31000, "W1AW", false},   {32000, "W1AW", true},
    };
    int64_t now = 0;
    for (const auto& step : steps) {
        clock.AdvanceMilliseconds(step.atMs - now);
        now = step.atMs;
        EXPECT_EQ(alarms.Triggers(step.call), step.sounds) << step.call << " at " << step.atMs;
    }
    // Cleared and set again: the next frame sounds at once.
    alarms.Set("DB0HML", false);
    EXPECT_FALSE(alarms.Triggers("DB0HML"));
    alarms.Set("DB0HML", true);
    EXPECT_TRUE(alarms.Triggers("DB0HML"));
}

}  // namespace
}  // namespace vuzeve
