/*
 * Checks the text lines of a station's map note and the timing rules of the rewrite throttle. Each
 * map-note case starts from one parked station and changes only the fields it is about. It then
 * compares the whole list from ExternalMapNoteLines, so both which lines appear and their order
 * are pinned down. The throttle test drives RewriteThrottle with a ManualClock, so time moves only
 * when the test advances it, and it checks MsUntilDue after each step.
 */
#include "kml/externalmapnote.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "aprs/station.h"
#include "kml/rewritethrottle.h"

namespace vuzeve {
namespace {

using Lines = std::vector<std::string>;

// Base station for every case: primary table '/' with code '-', which the expected lines name
// "House QTH (VHF)". Nothing else is set beyond the two heard times, so the first case shows only
// the name and those times.
Station Parked() {
    Station station("N0CALL", "");
    station.symbolTable = '/';
    station.symbolCode = '-';
    // The note prints the fifth to seventh values as a zero-padded time: 7, 5 and 9 become
    // "07:05:09".
    station.firstHeard = {2026, 1, 0, 4, 7, 5, 9, 0};
    station.lastHeard = {2026, 1, 0, 4, 13, 45, 0, 0};
    return station;
}

TEST(ExternalMapNote, LinesFollowWhatTheStationSent) {
    struct Case {
        const char* name;
        // Changes the fresh station in place before the lines are built; each captureless lambda
        // in the table converts to this plain function pointer.
        void (*prepare)(Station&);
        Lines expected;
    };
    const Case cases[] = {
        {"parked, nothing else heard",
         [](Station&) {},
         {"House QTH (VHF)", "First Heard:07:05:09", "Last Heard:13:45:00"}},
        {"moving: speed rounded to whole knots, and course",
         [](Station& s) {
             // '>' in the primary table is named "Car". A speed of 42.6 appears as "Speed:43", so
             // the speed is rounded to the nearest knot rather than truncated.
             s.symbolCode = '>';
             s.speed = 42.6;
             s.course = 270;
         },
         {"Car", "First Heard:07:05:09", "Last Heard:13:45:00", "Speed:43", "Course:270"}},
        {"course without speed",
         [](Station& s) { s.course = 90; },
         {"House QTH (VHF)", "First Heard:07:05:09", "Last Heard:13:45:00", "Course:90"}},
        {"alternate table, beacon and status",
         [](Station& s) {
             s.symbolTable = 'R';
             s.symbolCode = '#';
             // The markup and the ampersand come out unchanged in the expected beacon line, so the
             // note does not escape them.
             s.SetBeacon("<b>hi</b> & bye");
             s.SetStatus("QRV 145.500");
         },
         {"Digi(Overlay)", "First Heard:07:05:09", "Last Heard:13:45:00",
          "Beacon : <b>hi</b> & bye", "Status : QRV 145.500"}},
        {"PHG with a power",
         [](Station& s) {
             // With a power of 25 the PHG values give four lines, and the range is printed with
             // six decimals: 7.948 becomes "7.948000miles".
             s.phg = {25, 20, 3, 90, 7.948};
         },
         {"House QTH (VHF)", "First Heard:07:05:09", "Last Heard:13:45:00", "Power :25W",
          "Height :20f", "Gain :3db", "Range :7.948000miles"}},
        {"PHG without a power is left out",
         [](Station& s) {
             // A power of 0 drops all four PHG lines, even though height, gain and range are set.
             s.phg = {0, 20, 3, 0, 7.0};
         },
         {"House QTH (VHF)", "First Heard:07:05:09", "Last Heard:13:45:00"}},
        {"a code outside the tables has no name",
         [](Station& s) { s.symbolCode = 0; },
         {"", "First Heard:07:05:09", "Last Heard:13:45:00"}},
        {"a speed no number can hold stays defined",
         [](Station& s) { s.speed = std::numeric_limits<double>::infinity(); },
         {"House QTH (VHF)", "First Heard:07:05:09", "Last Heard:13:45:00", "Speed:0"}},
        {"a huge speed is clamped",
         [](Station& s) { s.speed = 1e300; },
         {"House QTH (VHF)", "First Heard:07:05:09", "Last Heard:13:45:00", "Speed:2147483647"}},
    };
    // Each case gets its own fresh station, so one case's changes never leak into the next. A code
    // of 0 still yields a name line, only an empty one. An infinite speed prints as 0, and 1e300
    // is clamped to the largest 32-bit int.
    for (const Case& c : cases) {
        Station station = Parked();
        c.prepare(station);
        EXPECT_EQ(ExternalMapNoteLines(station), c.expected) << c.name;
    }
}

// The station file is rewritten after a change, but never twice within the interval.
TEST(RewriteThrottle, AtMostOneWritePerIntervalAndOnlyAfterAChange) {
    // ManualClock moves only when advanced, so every wait checked below is exact.
    ManualClock clock;
    // 5000 is the shortest gap in milliseconds between two writes.
    RewriteThrottle throttle(clock, 5000);
    // -1 means nothing is waiting to be written; 0, by contrast, means a write is due now.
    EXPECT_EQ(throttle.MsUntilDue(), -1);  // nothing changed yet
    throttle.MarkChanged();
    EXPECT_TRUE(throttle.IsDue()) << "the first change after a start is written at once";
    // Written clears the pending change and starts the interval from the current clock time.
    throttle.Written();
    EXPECT_FALSE(throttle.HasChanges());

    struct Step {
        int64_t advanceMs;
        bool change;
        int64_t untilDue;
    };
    // Trace, counting from the write at time 0: a change at 1000 leaves 5000 - 1000 = 4000.
    // Another change at 3000 leaves 2000, not a fresh 5000. At 4999 one millisecond is left, and
    // at 5000 none.
    const Step steps[] = {
        {1000, false, -1},   // quiet: nothing to write
        {0, true, 4000},     // a change 1 s after the write waits for the rest of the interval
        {2000, true, 2000},  // more changes do not push the write further away
        {1999, false, 1},   {1, false, 0},  // due exactly at the interval
        {60000, false, 0},                  // and stays due until written
    };
    for (const Step& s : steps) {
        clock.AdvanceMilliseconds(s.advanceMs);
        if (s.change) {
            throttle.MarkChanged();
        }
        EXPECT_EQ(throttle.MsUntilDue(), s.untilDue) << "after " << s.advanceMs << " ms";
    }
    // A write that was overdue still restarts the full interval, so a change right after it must
    // wait all 5000 ms.
    throttle.Written();
    throttle.MarkChanged();
    EXPECT_EQ(throttle.MsUntilDue(), 5000);
    // Reset drops the pending change and the last write time, so the throttle acts as it did at
    // start.
    throttle.Reset();
    EXPECT_EQ(throttle.MsUntilDue(), -1);
    throttle.MarkChanged();
    EXPECT_TRUE(throttle.IsDue()) << "after a reset the next change is written at once";
}

}  // namespace
}  // namespace vuzeve
