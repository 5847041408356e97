/*
 * Checks how CalibrationFile turns a calibration text into two corner points and a title. Each
 * corner line holds a latitude and a longitude as degrees.minutes.fraction with a hemisphere
 * letter, and the third line is the title. A table of cases feeds raw text to Parse and checks
 * either the corners and title or a key phrase in the error text. Further tests check that long
 * titles are cut on a character boundary, that MapOverlay picks its corners by latitude rather
 * than by line order, that Format output parses back, and that Read loads CRLF text from disk.
 */
#include "map/calibrationfile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "map/mapoverlay.h"
#include "support/fakes.h"

namespace vuzeve {
namespace {

// Gives decimal degrees for positive parts only; southern and western values are built by negating
// the result. For example, Dms(40, 35, 54) is 40 + 0.58333 + 0.015 = 40.59833.
double Dms(int degrees, int minutes, int seconds) {
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

// The corners are left default-constructed in failing cases, because they are only compared when
// ok is true.
struct CalibrationCase {
    const char* name;
    std::string text;
    bool ok;
    GeoPoint corner1;
    GeoPoint corner2;
    std::string titleOrError;  // the title when ok, else a piece of the error text
};

class CalibrationFileParse : public ::testing::TestWithParam<CalibrationCase> {};

TEST_P(CalibrationFileParse, ReadsCornersAndTitle) {
    const CalibrationCase& c = GetParam();
    std::string error;
    const auto file = CalibrationFile::Parse(c.text, &error);
    // ASSERT stops the test on a wrong outcome, so a failed parse is never dereferenced below, and
    // the parser's error message is printed to explain it.
    ASSERT_EQ(file.has_value(), c.ok) << error;
    if (!c.ok) {
        // Only a substring is checked, so the rest of the error wording can change as long as the
        // key phrase stays.
        EXPECT_NE(error.find(c.titleOrError), std::string::npos) << error;
        return;
    }
    EXPECT_DOUBLE_EQ(file->corner1.latitude, c.corner1.latitude);
    EXPECT_DOUBLE_EQ(file->corner1.longitude, c.corner1.longitude);
    EXPECT_DOUBLE_EQ(file->corner2.latitude, c.corner2.latitude);
    EXPECT_DOUBLE_EQ(file->corner2.longitude, c.corner2.longitude);
    EXPECT_EQ(file->title, c.titleOrError);
}

// These are the corners used in most cases: 40°40'N 22°50'E and 40°30'N 23°05'E.
const GeoPoint kHarbourNw{Dms(40, 40, 0), Dms(22, 50, 0)};
const GeoPoint kHarbourSe{Dms(40, 30, 0), Dms(23, 5, 0)};

INSTANTIATE_TEST_SUITE_P(
    Table, CalibrationFileParse,
    ::testing::Values(
        CalibrationCase{"Example", "40.40.00N,022.50.00E\n40.30.00N,023.05.00E\nHarbour area\n",
                        true, kHarbourNw, kHarbourSe, "Harbour area"},
        CalibrationCase{"CrLfAndBlankAfterComma",
                        "40.40.00N, 022.50.00E\r\n40.30.00N,  023.05.00E\r\nHarbour area\r\n", true,
                        kHarbourNw, kHarbourSe, "Harbour area"},
        CalibrationCase{"CrInsideALineIsDropped", "40.40.0\r0N,022.50.00E\n40.30.00N,023.05.00E",
                        true, kHarbourNw, kHarbourSe, ""},
        CalibrationCase{"LongitudeFirst",
                        "022.58.20E,40.35.90N\n023.05.00E,40.30.00N\nx",
                        true,
                        {Dms(40, 35, 54), Dms(22, 58, 12)},
                        kHarbourSe,
                        "x"},
        // 90 hundredths of a minute are 54 s; 905 thousandths are 54.3 s, kept as 54.
        CalibrationCase{"HundredthsAndThousandths",
                        "40.35.90N,0.0.00E\n40.35.905N,0.0.000E\n",
                        true,
                        {Dms(40, 35, 54), 0.0},
                        {Dms(40, 35, 54), 0.0},
                        ""},
        CalibrationCase{"SecondsTruncate",
                        "40.35.99N,001.00.999E\n0.0.00N,0.0.00E\n",
                        true,
                        {Dms(40, 35, 59), Dms(1, 0, 59)},
                        {0.0, 0.0},
                        ""},
        CalibrationCase{"SouthAndWestAreNegative",
                        "33.51.00S,151.12.00W\n34.00.00s,151.00.00w\n",
                        true,
                        {-Dms(33, 51, 0), -Dms(151, 12, 0)},
                        {-34.0, -151.0},
                        ""},
        CalibrationCase{"TextAfterSecondCommaIgnored",
                        "40.40.00N,022.50.00E,junk\n40.30.00N,023.05.00E\n", true, kHarbourNw,
                        kHarbourSe, ""},
        CalibrationCase{"Line2Missing", "40.40.00N,022.50.00E\n", false, {}, {}, "line 2"},
        CalibrationCase{"Line1Empty", "\n40.30.00N,023.05.00E\n", false, {}, {}, "line 1"},
        CalibrationCase{"Empty", "", false, {}, {}, "line 1"},
        CalibrationCase{
            "NoMinutes", "40N,022.50.00E\n40.30.00N,023.05.00E\n", false, {}, {}, "minutes"},
        CalibrationCase{
            "NoFraction", "40.40N,022.50.00E\n40.30.00N,023.05.00E\n", false, {}, {}, "fraction"},
        CalibrationCase{"OneDigitFraction",
                        "40.40.0N,022.50.00E\n40.30.00N,023.05.00E\n",
                        false,
                        {},
                        {},
                        "fraction"},
        CalibrationCase{"FourDigitFraction",
                        "40.40.0000N,022.50.00E\n40.30.00N,023.05.00E\n",
                        false,
                        {},
                        {},
                        "fraction"},
        CalibrationCase{"NoHemisphere",
                        "40.40.00N,022.50.00\n40.30.00N,023.05.00E\n",
                        false,
                        {},
                        {},
                        "hemisphere"},
        CalibrationCase{
            "NoComma", "40.40.00N 022.50.00E\n40.30.00N,023.05.00E\n", false, {}, {}, "comma"},
        CalibrationCase{"TwoLatitudes",
                        "40.40.00N,40.50.00N\n40.30.00N,023.05.00E\n",
                        false,
                        {},
                        {},
                        "two latitudes"},
        CalibrationCase{"LatitudeBeyond90",
                        "91.00.00N,022.50.00E\n40.30.00N,023.05.00E\n",
                        false,
                        {},
                        {},
                        "beyond 90"},
        CalibrationCase{"MinutesBeyond59",
                        "40.60.00N,022.50.00E\n40.30.00N,023.05.00E\n",
                        false,
                        {},
                        {},
                        "minutes"},
        CalibrationCase{"CornerLineTooLong",
                        "40.40.00N,022.50.00E" + std::string(180, ' ') + "\n40.30.00N,023.05.00E\n",
                        false,
                        {},
                        {},
                        "longer than 199"},
        CalibrationCase{"HugeNumberIsRefused",
                        "4000000000000000000000.40.00N,022.50.00E\n40.30.00N,023.05.00E\n",
                        false,
                        {},
                        {},
                        "degrees"}),
    [](const auto& info) { return std::string(info.param.name); });

// The title is 300 bytes, and the cut point falls inside the two-byte sequence. The expected 298
// bytes show that the cut moves back to the start of that character instead of keeping half of it.
TEST(CalibrationFile, LongTitleIsCutWithoutSplittingACharacter) {
    // 298 ASCII characters, then a two-byte character that would straddle the limit.
    const std::string title = std::string(298, 'a') + "\xC3\xA9" + "tail";
    // The error argument is left out here, so Parse must be callable without one.
    const auto file = CalibrationFile::Parse("1.0.00N,1.0.00E\n0.0.00N,2.0.00E\n" + title);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->title, std::string(298, 'a'));
}

// Which corner is the top-left follows from the latitudes, not from the line order.
TEST(CalibrationFile, CornerOrderDoesNotMatter) {
    const auto northFirst =
        CalibrationFile::Parse("40.40.00N,022.50.00E\n40.30.00N,023.05.00E\nHarbour area");
    const auto southFirst =
        CalibrationFile::Parse("40.30.00N,023.05.00E\n40.40.00N,022.50.00E\nHarbour area");
    ASSERT_TRUE(northFirst && southFirst);
    const MapOverlay a = MapOverlay::FromCalibrationFile(*northFirst);
    const MapOverlay b = MapOverlay::FromCalibrationFile(*southFirst);
    // The two overlays compare equal even though their corner lines were given in opposite orders.
    EXPECT_EQ(a, b);
    EXPECT_DOUBLE_EQ(a.Top(), Dms(40, 40, 0));
    EXPECT_DOUBLE_EQ(a.Left(), Dms(22, 50, 0));
    EXPECT_DOUBLE_EQ(a.Bottom(), Dms(40, 30, 0));
    EXPECT_DOUBLE_EQ(a.Right(), Dms(23, 5, 0));
    // Both spans come out positive: top minus bottom, and right minus left.
    EXPECT_DOUBLE_EQ(a.LatitudeSpan(), Dms(40, 40, 0) - Dms(40, 30, 0));
    EXPECT_DOUBLE_EQ(a.LongitudeSpan(), Dms(23, 5, 0) - Dms(22, 50, 0));

    // With equal latitudes, line 2 gives the top-left corner.
    const auto flat = CalibrationFile::Parse("40.00.00N,023.00.00E\n40.00.00N,022.00.00E\n");
    ASSERT_TRUE(flat);
    EXPECT_DOUBLE_EQ(MapOverlay::FromCalibrationFile(*flat).Left(), 22.0);
}

TEST(CalibrationFile, FormatReadsBackAndWholeWorldIsExact) {
    // Format takes two latitude, longitude pairs and writes thousandths of a minute. It writes
    // -180 longitude as 180.00.000W and +180 as 180.00.000E.
    const std::string text = CalibrationFile::Format({90, -180}, {-90, 180}, "World");
    EXPECT_EQ(text, "90.00.000N,180.00.000W\n90.00.000S,180.00.000E\nWorld\n");
    const auto world = CalibrationFile::Parse(text);
    ASSERT_TRUE(world);
    const MapOverlay overlay = MapOverlay::FromCalibrationFile(*world);
    // Exact equality is used because whole degrees convert without rounding error.
    EXPECT_EQ(overlay.Top(), 90.0);
    EXPECT_EQ(overlay.Left(), -180.0);
    EXPECT_EQ(overlay.Bottom(), -90.0);
    EXPECT_EQ(overlay.Right(), 180.0);
    EXPECT_EQ(world->title, "World");

    // Whole seconds survive the round trip.
    const auto harbour = CalibrationFile::Parse(
        CalibrationFile::Format({Dms(40, 35, 54), -Dms(22, 58, 12)}, {0, 0}, "h"));
    // Thousandths of a minute are steps of 0.06 s, so whole seconds written by Format come back
    // unchanged after truncation.
    ASSERT_TRUE(harbour);
    EXPECT_DOUBLE_EQ(harbour->corner1.latitude, Dms(40, 35, 54));
    EXPECT_DOUBLE_EQ(harbour->corner1.longitude, -Dms(22, 58, 12));
}

TEST(CalibrationFile, ReadsAFileAndReportsAMissingOne) {
    test::TempDir dir;
    // Binary mode writes the \r\n pairs as they are, so Read must strip the carriage returns
    // itself.
    std::ofstream(dir.File("harbour.inf"), std::ios::binary)
        << "40.40.00N,022.50.00E\r\n40.30.00N,023.05.00E\r\nHarbour area\r\n";
    const auto file = CalibrationFile::Read(dir.File("harbour.inf"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->title, "Harbour area");

    std::string error;
    // A missing file gives an empty result and an error containing "cannot read", not an
    // exception.
    EXPECT_FALSE(CalibrationFile::Read(dir.File("missing.inf"), &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace vuzeve
