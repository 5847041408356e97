/*
 * Checks the stored byte layouts of a font record and a column-width list against fixture files,
 * by parsing and by writing back. It also checks the degree-and-minute text the station list shows
 * for latitudes and longitudes. Each parser is expected to return nothing, not a partial value,
 * when the bytes do not fit.
 */
#include <gtest/gtest.h>

#include "support/fakes.h"
#include "views/stationlisttext.h"
#include "widgets/columnwidths.h"
#include "widgets/logfont.h"

namespace vuzeve {
namespace {

TEST(LogFont, ReadsAndWritesTheStoredLayout) {
    const auto bytes = test::ReadTestFile("monitor-font.bin");
    const auto font = LogFont::Parse(bytes);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->height, -13);
    EXPECT_EQ(font->weight, 700);
    EXPECT_EQ(font->italic, 1);
    EXPECT_EQ(font->quality, 1);
    EXPECT_EQ(font->pitchAndFamily, 49);
    EXPECT_EQ(font->faceName, "Courier New");
    // Writing the parsed record must give the fixture back byte for byte, and the size check below
    // then fixes kSize at the fixture's length.
    EXPECT_EQ(font->Serialise(), bytes);
}

TEST(LogFont, ShortOrOverlongValues) {
    auto bytes = test::ReadTestFile("monitor-font.bin");
    // 59 bytes is one short of the record and must be rejected, not read with a missing tail.
    EXPECT_FALSE(LogFont::Parse(std::span(bytes).first(59)));
    // A face name without its terminating zero is cut at the field's end.
    std::fill(bytes.begin() + 28, bytes.end(), 'A');
    const auto font = LogFont::Parse(bytes);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->faceName, std::string(32, 'A'));
    EXPECT_EQ(font->Serialise().size(), LogFont::kSize);
    // The 32 filled bytes read back as 32 characters, but when written out again the name keeps
    // only 31, leaving the field's last byte for a terminating zero.
    EXPECT_EQ(LogFont::Parse(font->Serialise())->faceName, std::string(31, 'A'));
}

TEST(ColumnWidths, RoundTripAgainstTheStoredValue) {
    const auto bytes = test::ReadTestFile("station-list-widths.bin");
    const std::vector<int32_t> widths = {80, 80, 50, 80, 80, 100, 100, 300};
    EXPECT_EQ(SerialiseColumnWidths(widths), bytes);
    EXPECT_EQ(ParseColumnWidths(bytes, 8), widths);
}

TEST(ColumnWidths, ValuesThatDoNotFitAreIgnored) {
    const auto bytes = test::ReadTestFile("station-list-widths.bin");
    const struct {
        const char* name;
        std::vector<uint8_t> value;
        size_t columns;
    } cases[] = {
        {"OtherColumnCount", bytes, 6},
        {"Truncated", std::vector<uint8_t>(bytes.begin(), bytes.end() - 2), 8},
        {"Empty", {}, 8},
        {"NegativeCount", {0xFF, 0xFF, 0xFF, 0xFF}, 8},
        {"CountOnly", {8, 0, 0, 0}, 8},
    };
    for (const auto& c : cases) {
        // Every case must yield nothing: a different expected column count, bytes cut two short,
        // no bytes, a count field of all-ones bytes, and a count with no widths after it.
        EXPECT_FALSE(ParseColumnWidths(c.value, c.columns)) << c.name;
    }
}

TEST(StationListText, LatitudeAndLongitude) {
    const struct {
        double value;
        const char* latitude;
        const char* longitude;
    } cases[] = {
        {40.5,
         "040\xB0"
         "30.00'N ",
         "040\xB0"
         "30.00'E "},
        {-0.25,
         "000\xB0"
         "15.00'S ",
         "000\xB0"
         "15.00'W "},
        // Minutes are not padded to two digits.
        {0.0,
         "000\xB0"
         "0.00'N ",
         "000\xB0"
         "0.00'E "},
        {-122.75,
         "122\xB0"
         "45.00'S ",
         "122\xB0"
         "45.00'W "},
        // Minutes are rounded before the degrees are split off: never 60.00.
        {40.99999,
         "041\xB0"
         "0.00'N ",
         "041\xB0"
         "0.00'E "},
        {-0.9999999,
         "001\xB0"
         "0.00'S ",
         "001\xB0"
         "0.00'W "},
        {40.9999,
         "040\xB0"
         "59.99'N ",
         "040\xB0"
         "59.99'E "},
        {12.3456,
         "012\xB0"
         "20.74'N ",
         "012\xB0"
         "20.74'E "},
    };
    // Worked example: 12.3456 is 12 degrees plus 0.3456 × 60 = 20.736 minutes, printed to
    // hundredths as 20.74 after three-digit zero-padded degrees. Negative values take S or W, and
    // a trailing space follows.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatListLatitude(c.value), c.latitude) << c.value;
        EXPECT_EQ(FormatListLongitude(c.value), c.longitude) << c.value;
    }
}

}  // namespace
}  // namespace vuzeve
