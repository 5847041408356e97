/*
 * Tests the text helpers behind the station detail view. They choose which dialog a station type
 * opens, format course, speed and height by a unit format code, and list the heard path lines.
 */
#include "views/stationdetailtext.h"

#include <gtest/gtest.h>

#include "aprs/heardpathhistory.h"
#include "aprs/symboltable.h"

namespace vuzeve {
namespace {

TEST(StationDetailText, DialogByStationType) {
    const struct {
        int type;
        DetailDialogKind kind;
    } cases[] = {
        {kFixed, DetailDialogKind::kStatic},    {kMobile, DetailDialogKind::kMobile},
        {kWeather, DetailDialogKind::kWeather}, {kDigi, DetailDialogKind::kStatic},
        {kTcpip, DetailDialogKind::kStatic},    {kObject, DetailDialogKind::kStatic},
        {99, DetailDialogKind::kStatic},
    };
    // Only mobile and weather types get a dialog of their own; every other type, even an unknown
    // 99, gets the static one.
    for (const auto& c : cases) {
        EXPECT_EQ(DetailDialogFor(c.type), c.kind) << c.type;
    }
}

TEST(StationDetailText, MotionTexts) {
    EXPECT_EQ(CourseText(270), "270\xB0");
    // A negative course is shown as 0.
    EXPECT_EQ(CourseText(-5), "0\xB0");

    const struct {
        const char* name;
        int format;
        double knots;
        std::string text;
    } speeds[] = {
        {"Kmh", 2, 10.0, "18.52 Km/h"},
        {"Mph", 3, 10.0, "11.51 Mi/h"},
        {"Knots", 4, 10.0, "10.00 Kn"},
        {"OtherCodeKnots", 9, 12.346, "12.35 Kn"},
    };
    // Speeds come in knots: format 2 multiplies by 1.852 (10 gives 18.52), format 3 gives 11.51
    // for 10, and unlisted codes stay in knots, rounding 12.346 to 12.35.
    for (const auto& c : speeds) {
        EXPECT_EQ(DetailSpeedText(c.knots, c.format), c.text) << c.name;
    }

    const struct {
        const char* name;
        int format;
        int feet;
        std::string text;
    } heights[] = {
        {"MetersTruncated", 6, 1000, "304 meters"},
        {"Feet", 9, 1000, "1000 ft"},
        {"OtherCodeEmpty", 7, 1000, ""},
    };
    // Format 6 turns 1000 feet into 304.8 meters and truncates it to 304; format 9 keeps feet, and
    // other codes give no text.
    for (const auto& c : heights) {
        EXPECT_EQ(DetailHeightText(c.feet, c.format), c.text) << c.name;
    }
}

TEST(StationDetailText, HeardPathLinesStopAtTheFirstEmptyEntry) {
    HeardPathHistory paths;
    EXPECT_TRUE(HeardPathLines(paths).empty());
    paths.Record(" 1:Fm N0CALL To APRS Via WIDE1-1 <UI pid=F0 Len=20 >");
    // Each line is cut before the frame's <UI part.
    EXPECT_EQ(HeardPathLines(paths),
              (std::vector<std::string>{" 1:Fm N0CALL To APRS Via WIDE1-1 "}));
    paths.Record(" 1:Fm N0CALL To APRS <UI pid=F0 Len=20 >");
    paths.Load(3, " 1:Fm N0CALL To APRS Via FAR* ");  // behind an empty entry
    // Only the two recorded entries are listed; the one loaded further on is never reached.
    EXPECT_EQ(HeardPathLines(paths).size(), 2u);
}

}  // namespace
}  // namespace vuzeve
