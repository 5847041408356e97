/*
 * Tests ParseHeardPath on monitor header lines. The path is the digipeater list after "Via",
 * joined with commas, with the first '*' removed. heardVia is the call that carried that first
 * star, or "Direct" when no call is starred or there is no Via.
 */
#include "aprs/heardpath.h"

#include <gtest/gtest.h>

namespace vuzeve {
namespace {

struct HeaderCase {
    const char* name;
    const char* header;
    const char* path;
    const char* heardVia;
};

class HeardPathTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeardPathTest, Parse) {
    const HeardPath heard = ParseHeardPath(GetParam().header);
    EXPECT_EQ(heard.path, GetParam().path);
    EXPECT_EQ(heard.heardVia, GetParam().heardVia);
}

// "Via" counts only as the fifth blank-separated word and only in that exact case. The list ends
// at '<' or at a line end such as '\r', so a later "Via" is ignored.
INSTANTIATE_TEST_SUITE_P(
    Headers, HeardPathTest,
    ::testing::Values(
        HeaderCase{"RepeatedByDigi",
                   " 1:Fm N0CALL To APRS Via WIDE1-1,DIGI1*,WIDE2-1 <UI pid=F0 Len=20 >",
                   "WIDE1-1,DIGI1,WIDE2-1", "DIGI1"},
        HeaderCase{"NoStarIsDirect", " 1:Fm N0CALL To APRS Via WIDE1-1,WIDE2-1 <UI pid=F0 Len=20 >",
                   "WIDE1-1,WIDE2-1", "Direct"},
        HeaderCase{"NoVia", " 1:Fm N0CALL To APRS <UI pid=F0 Len=20 >[12:00:00]", "", "Direct"},
        HeaderCase{"Gateway", "GT:Fm DL1ABC To APRS Via MYGATE <UI pid=F0 Len=30 >[1:2:3]",
                   "MYGATE", "Direct"},
        HeaderCase{"CallsSeparatedByBlanks", " 2:Fm A To B Via D1* D2,D3 <UI>", "D1,D2,D3", "D1"},
        // Only the first mark is taken out of the path; the first marked call is the node.
        HeaderCase{"TwoMarks", " 1:Fm A To B Via D1*,D2* <UI>", "D1,D2*", "D1"},
        HeaderCase{"ViaNotFifthWord", " 1:Fm A To B C Via D1* <UI>", "", "Direct"},
        HeaderCase{"ViaIsCaseSensitive", " 1:Fm A To B VIA D1* <UI>", "", "Direct"},
        HeaderCase{"NoAngleBracket", " 1:Fm A To B Via D1*", "D1", "D1"},
        HeaderCase{"StopsAtEndOfLine", " 1:Fm A To B Via D1\r:ABC:x Via D2*", "D1", "Direct"},
        HeaderCase{"Empty", "", "", "Direct"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vuzeve
