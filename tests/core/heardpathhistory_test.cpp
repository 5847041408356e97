/*
 * Tests a ring of heard headers. Record stores each header cut before '<' and refuses a duplicate
 * or an empty one, returning whether the header was new. Path and HeardVia are derived from the
 * stored text, and Load fills a slot without moving the write position.
 */
#include "aprs/heardpathhistory.h"

#include <gtest/gtest.h>

namespace vuzeve {
namespace {

struct PathCase {
    const char* name;
    const char* header;
    const char* stored;
    const char* path;
    const char* heardVia;
};

class HeardPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(HeardPathTest, DerivesPathAndHeardVia) {
    HeardPathHistory history;
    // The stored header keeps the text before '<' with its trailing blank; without '<' the whole
    // header is kept.
    ASSERT_TRUE(history.Record(GetParam().header));
    EXPECT_EQ(history.Header(0), GetParam().stored);
    EXPECT_EQ(history.Path(0), GetParam().path);
    EXPECT_EQ(history.HeardVia(0), GetParam().heardVia);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeardPathTest,
    ::testing::Values(
        PathCase{"Digipeated", "1:Fm N0CALL To APRS Via WIDE1-1,DIGI1*,WIDE2-1 <UI pid=F0 Len=20 >",
                 "1:Fm N0CALL To APRS Via WIDE1-1,DIGI1*,WIDE2-1 ", "WIDE1-1,DIGI1,WIDE2-1",
                 "DIGI1"},
        PathCase{"NotRepeated", "1:Fm N0CALL To APRS Via WIDE1-1,WIDE2-1 <UI pid=F0 Len=20 >",
                 "1:Fm N0CALL To APRS Via WIDE1-1,WIDE2-1 ", "WIDE1-1,WIDE2-1", "Direct"},
        PathCase{"Direct", " 1:Fm N0CALL To APRS <UI pid=F0 Len=20 >[12:00:00]",
                 " 1:Fm N0CALL To APRS ", "", "Direct"},
        PathCase{"Gateway", "GT:Fm N0CALL To APRS Via MYGATE <UI pid=F0 Len=20 >[1:2:3]",
                 "GT:Fm N0CALL To APRS Via MYGATE ", "MYGATE", "Direct"},
        PathCase{"BlankSeparated", "1:Fm A To B Via D1 D2* D3 <UI", "1:Fm A To B Via D1 D2* D3 ",
                 "D1,D2,D3", "D2"},
        PathCase{"OnlyFirstStarRemoved", "1:Fm A To B Via D1*,D2* <UI", "1:Fm A To B Via D1*,D2* ",
                 "D1,D2*", "D1"},
        PathCase{"NoAngleBracket", "1:Fm A To B Via D1*", "1:Fm A To B Via D1*", "D1", "D1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Port number and length differ but the rest before '<' matches, so the second header counts as
// the same. A header with a Via and one without stay two entries.
TEST(HeardPathHistoryTest, SamePathIsKeptOnceDirectAndViaAreTwo) {
    HeardPathHistory history;
    EXPECT_TRUE(history.Record("1:Fm A To B Via D1* <UI pid=F0 Len=20 >[10:00:00]"));
    // Same path from its "Via" on, even from another port or with another length.
    EXPECT_FALSE(history.Record("2:Fm A To B Via D1* <UI pid=F0 Len=30 >[11:00:00]"));
    EXPECT_TRUE(history.Record("1:Fm A To B <UI pid=F0 Len=20 >"));
    EXPECT_FALSE(history.Record("1:Fm A To B <UI pid=F0 Len=21 >"));
    EXPECT_FALSE(history.Record(""));
    EXPECT_EQ(history.Count(), 2);
    // Indices past the stored entries, or outside the ring, read as empty strings.
    EXPECT_EQ(history.Header(2), "");
    EXPECT_EQ(history.HeardVia(2), "");
    EXPECT_EQ(history.Header(-1), "");
    EXPECT_EQ(history.Header(20), "");
}

// Twenty slots: the 21st record lands in slot 0, and Count then reports 1, the slot the next new
// header goes to.
TEST(HeardPathHistoryTest, TwentyFirstPathOverwritesTheFirst) {
    HeardPathHistory history;
    for (int i = 0; i < 21; ++i) {
        ASSERT_TRUE(history.Record("1:Fm A To B Via D" + std::to_string(i) + "* <UI"));
    }
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.HeardVia(0), "D20");
    EXPECT_EQ(history.HeardVia(1), "D1");
    EXPECT_EQ(history.HeardVia(19), "D19");
    // The overwritten path is new again.
    EXPECT_TRUE(history.Record("1:Fm A To B Via D0* <UI"));
    EXPECT_EQ(history.HeardVia(1), "D0");
}

TEST(HeardPathHistoryTest, LoadedHeadersAreOverwrittenFromSlotZero) {
    HeardPathHistory history;
    history.Load(0, "1:Fm A To B Via OLD0 ");
    history.Load(1, "1:Fm A To B Via OLD1 ");
    // The loaded OLD1 header already blocks this one, even though it comes from another port.
    EXPECT_FALSE(history.Record("9:Fm A To B Via OLD1 <UI"));
    // Load left the write position at 0, so the first new header overwrites OLD0.
    EXPECT_TRUE(history.Record("1:Fm A To B Via NEW <UI"));
    EXPECT_EQ(history.Path(0), "NEW");
    EXPECT_EQ(history.Path(1), "OLD1");
}

TEST(HeardPathHistoryTest, LongDigipeaterNamesAreCutToTheirFields) {
    HeardPathHistory history;
    const std::string digi(30, 'D');
    ASSERT_TRUE(history.Record("1:Fm A To B Via " + digi + "* <UI"));
    // A 30-character call comes back from HeardVia cut to 19 characters.
    EXPECT_EQ(history.HeardVia(0), std::string(19, 'D'));
}

}  // namespace
}  // namespace vuzeve
