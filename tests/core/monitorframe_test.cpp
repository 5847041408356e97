#include "aprs/monitorframe.h"

#include "aprs/lineend.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace vuzeve {
namespace {

// The line end is found at every place of a text longer than one eight-byte step, among bytes
// that differ from CR or LF in one bit only (and bytes with the high bit set), which a
// word-wise search could take for them.
TEST(FindLineEnd, EveryPlaceAndLookAlikes) {
    const std::string filler = "\x0c\x0e\x0b\x08\x8d\x8a\x1d\x2a\xff\x09\x0f\x4d";
    for (const char end : {'\r', '\n'}) {
        for (size_t length = 0; length <= 40; ++length) {
            for (size_t place = 0; place <= length; ++place) {
                std::string text;
                for (size_t i = 0; i < length; ++i) {
                    text += filler[i % filler.size()];
                }
                if (place < length) {
                    text[place] = end;
                    text[length - 1] = end == '\r' ? '\n' : '\r';  // a later one never counts
                    if (place == length - 1) {
                        text[place] = end;
                    }
                }
                const char* found = FindLineEnd(text.data(), text.data() + text.size());
                ASSERT_EQ(found - text.data(), static_cast<std::ptrdiff_t>(place))
                    << "length " << length << " place " << place;
            }
        }
    }
}

struct CutCase {
    const char* name;
    std::string text;
    bool cut;
    const char* header = "";
    const char* source = "";
    const char* destination = "";
    const char* info = "";
};

class CutMonitorTextTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutMonitorTextTest, PartsOrNothing) {
    const CutCase& c = GetParam();
    MonitorFrame frame;
    ASSERT_EQ(CutMonitorText(c.text, frame), c.cut) << c.text;
    if (!c.cut) {
        return;
    }
    EXPECT_EQ(frame.header, c.header);
    EXPECT_EQ(frame.source, c.source);
    EXPECT_EQ(frame.destination, c.destination);
    EXPECT_EQ(frame.info, c.info);
}

// Lines end in CR, LF or CR LF; the header's words are cut at blanks, and only the header's.
INSTANTIATE_TEST_SUITE_P(
    Table, CutMonitorTextTest,
    ::testing::Values(
        CutCase{"CarriageReturns", "1:Fm N0CALL-9 To APRS Via WIDE1-1 <UI>\r>status\r", true,
                "1:Fm N0CALL-9 To APRS Via WIDE1-1 <UI>", "N0CALL-9", "APRS", ">status"},
        CutCase{"LineFeeds", "1:Fm N0CALL To APRS <UI>\n>status\n", true,
                "1:Fm N0CALL To APRS <UI>", "N0CALL", "APRS", ">status"},
        CutCase{"CarriageReturnLineFeed", "1:Fm N0CALL To APRS <UI>\r\n>status\r\n", true,
                "1:Fm N0CALL To APRS <UI>", "N0CALL", "APRS", ">status"},
        CutCase{"LineFeedBeforeCarriageReturn", "1:Fm N0CALL To APRS\n>a\rb", true,
                "1:Fm N0CALL To APRS", "N0CALL", "APRS", ">a"},
        CutCase{"InformationWithoutLineEnd", "1:Fm N0CALL To APRS\r>status", true,
                "1:Fm N0CALL To APRS", "N0CALL", "APRS", ">status"},
        CutCase{"EmptyInformation", "1:Fm N0CALL To APRS\r", true, "1:Fm N0CALL To APRS", "N0CALL",
                "APRS", ""},
        CutCase{"BlanksBetweenWords", "  1:Fm   N0CALL  To   APRS   \r>x\r", true,
                "  1:Fm   N0CALL  To   APRS   ", "N0CALL", "APRS", ">x"},
        CutCase{"ThreeWords", "1:Fm N0CALL To\r>status\r", false},
        CutCase{"ThreeWordsAndBlanks", "1:Fm N0CALL To    \r>status\r", false},
        CutCase{"WordsOnlyOnTheNextLine", "1:Fm N0CALL\rTo APRS\r", false},
        CutCase{"NoSecondLine", "1:Fm N0CALL To APRS <UI>", false}, CutCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vuzeve
