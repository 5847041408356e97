/*
 * Tests the monitor view's text rules. NormaliseMonitorLineEnds turns each CR, LF and mixed pair
 * into one LF and stops at the first zero byte. ClassifyMonitorPiece picks a colour for one piece,
 * given the station's own call. SplitMonitorText cuts a raw monitor text into normalised, coloured
 * pieces, header first.
 */
#include "views/monitortextrules.h"

#include <gtest/gtest.h>

namespace vuzeve {
namespace {

struct LineEndCase {
    const char* name;
    std::string text;
    std::string expected;
};

class MonitorLineEndTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(MonitorLineEndTest, Normalise) {
    EXPECT_EQ(NormaliseMonitorLineEnds(GetParam().text), GetParam().expected);
}

// A CR LF or LF CR pair is one line end, but two CRs in a row are two, and "\n\r\n" is one pair
// followed by a lone LF.
INSTANTIATE_TEST_SUITE_P(Cases, MonitorLineEndTest,
                         ::testing::Values(LineEndCase{"CrLfIsOneLf", "a\r\nb", "a\nb"},
                                           LineEndCase{"LfCrIsOneLf", "a\n\rb", "a\nb"},
                                           LineEndCase{"CrCrIsTwoLf", "a\r\r", "a\n\n"},
                                           LineEndCase{"LoneCr", "a\rb", "a\nb"},
                                           LineEndCase{"CrLfCrLf", "a\r\n\r\nb", "a\n\nb"},
                                           LineEndCase{"LfCrLf", "a\n\r\nb", "a\n\nb"},
                                           LineEndCase{"StopsAtZero", std::string("ab\0cd", 5),
                                                       "ab"},
                                           LineEndCase{"Empty", "", ""}),
                         [](const auto& info) { return info.param.name; });

struct ColourCase {
    const char* name;
    const char* piece;
    MonitorColour expected;
};

class MonitorColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(MonitorColourTest, Classify) {
    // The own call is fixed, so each row varies only the piece.
    EXPECT_EQ(ClassifyMonitorPiece(GetParam().piece, "DL1ABC"), GetParam().expected);
}

// A header is Own when the own call appears in it as source or as digipeater, compared
// case-sensitively. A piece that is not a header stays Normal even when it holds the call, and a
// piece starting ":>" counts as Own.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonitorColourTest,
    ::testing::Values(
        ColourCase{"Header", " 1:Fm N0CALL To APRS Via WIDE1-1 <UI pid=F0 Len=20 >\n",
                   MonitorColour::Header},
        ColourCase{"HeaderFromOwnCall", " 1:Fm DL1ABC To APRS <UI pid=F0 Len=20 >\n",
                   MonitorColour::Own},
        ColourCase{"OwnCallAsDigipeater", " 2:Fm N0CALL To APRS Via DL1ABC* <UI >\n",
                   MonitorColour::Own},
        ColourCase{"OwnCallIsCaseSensitive", " 1:Fm dl1abc To APRS <UI >\n", MonitorColour::Header},
        ColourCase{"InformationWithOwnCallIsNormal", ":DL1ABC   :hello{1\n", MonitorColour::Normal},
        ColourCase{"QuotedOwnLine", ":>status\n", MonitorColour::Own},
        ColourCase{"ShortPiece", "Fm\n", MonitorColour::Normal}),
    [](const auto& info) { return info.param.name; });

// The header's CR becomes LF and its colour follows the own call as source; the information piece
// is Normal.
TEST(MonitorSplit, HeaderThenInformationWithTheirColours) {
    const auto pieces =
        SplitMonitorText(" 1:Fm DL1ABC To APRS <UI pid=F0 Len=4 >[12:00:00]\r!ab\r", "DL1ABC");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, " 1:Fm DL1ABC To APRS <UI pid=F0 Len=4 >[12:00:00]\n");
    EXPECT_EQ(pieces[0].colour, MonitorColour::Own);
    EXPECT_EQ(pieces[1].text, "!ab\n");
    EXPECT_EQ(pieces[1].colour, MonitorColour::Normal);
}

// Texts of 10 to 3000 bytes are split, while 9 or 3001 bytes give no pieces at all.
TEST(MonitorSplit, SizeLimitsAndSingleLine) {
    EXPECT_TRUE(SplitMonitorText("123456789", "X").empty());  // 9 bytes: too short
    EXPECT_EQ(SplitMonitorText("1234567890", "X").size(), 1u);
    EXPECT_EQ(SplitMonitorText(std::string(3000, 'a'), "X").size(), 1u);
    EXPECT_TRUE(SplitMonitorText(std::string(3001, 'a'), "X").empty());
    // A text that is all zero bytes leaves nothing to show.
    EXPECT_TRUE(SplitMonitorText(std::string(12, '\0'), "X").empty());
    // Nothing after the first line end: one piece only.
    const auto one = SplitMonitorText(" 1:Fm A To B <UI >\r", "X");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].text, " 1:Fm A To B <UI >\n");
}

}  // namespace
}  // namespace vuzeve
