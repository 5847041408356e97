/*
 * Checks the reader for six-line world files. The lines give the longitude step, two rotation
 * terms, the latitude step and the longitude and latitude of the upper-left pixel's centre. The
 * parsed file feeds MapOverlay, whose edges and pixel conversions are checked for a whole-globe
 * picture. A table then checks accepted formatting and the refusal messages.
 */
#include "map/worldfile.h"

#include <gtest/gtest.h>

#include "map/mapoverlay.h"

namespace vuzeve {
namespace {

// A 2048 x 1024 plate carrée of the whole globe, as GIS tools write it: the origin is the
// centre of the upper-left pixel.
constexpr double kStep = 360.0 / 2048.0;
// The origin lies half a step inside the corner: -180 + 0.17578125 / 2 = -179.912109375, and 90
// minus the same half step gives 89.912109375.
const std::string kWholeWorld = "0.17578125\n0\n0\n-0.17578125\n-179.912109375\n89.912109375\n";

TEST(WorldFile, WholeWorldPictureSpansTheGlobe) {
    const auto file = WorldFile::Parse(kWholeWorld);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->lonStep, kStep);
    EXPECT_EQ(file->latStep, -kStep);
    // The overlay edges come out exactly at ±180 and ±90, so the overlay moves back half a pixel
    // from the origin. The globe's centre lands at pixel (1024, 512).
    const MapOverlay overlay = MapOverlay::FromWorldFile(*file, {2048, 1024});
    EXPECT_DOUBLE_EQ(overlay.Left(), -180.0);
    EXPECT_DOUBLE_EQ(overlay.Right(), 180.0);
    EXPECT_DOUBLE_EQ(overlay.Top(), 90.0);
    EXPECT_DOUBLE_EQ(overlay.Bottom(), -90.0);
    EXPECT_EQ(overlay.GeoToPixel(0.0, 0.0, 2048, 1024), (PixelPoint{1024, 512}));
    // At twice the natural size, pixel (1, 1) is the centre of the upper-left picture pixel:
    // the origin written in the file.
    const auto centre = overlay.PixelToGeo(1, 1, 4096, 2048);
    ASSERT_TRUE(centre);
    EXPECT_DOUBLE_EQ(centre->latitude, 89.912109375);
    EXPECT_DOUBLE_EQ(centre->longitude, -179.912109375);
}

struct WorldFileCase {
    const char* name;
    std::string text;
    bool ok;
    double lonOrigin;  // when ok
    std::string error;
};

class WorldFileParse : public ::testing::TestWithParam<WorldFileCase> {};

TEST_P(WorldFileParse, ReadsSixNumbers) {
    const WorldFileCase& c = GetParam();
    std::string error;
    const auto file = WorldFile::Parse(c.text, &error);
    ASSERT_EQ(file.has_value(), c.ok) << error;
    if (c.ok) {
        EXPECT_DOUBLE_EQ(file->lonOrigin, c.lonOrigin);
    } else {
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Blanks, CR LF, a plus sign, exponents and text after the number are tolerated. A missing line, a
// non-number or infinity is reported by line number. A latitude step that is not negative, or a
// zero longitude step, is refused as not north-up. A 100-character line is too long.
INSTANTIATE_TEST_SUITE_P(
    Table, WorldFileParse,
    ::testing::Values(
        WorldFileCase{"CrLfBlanksSignAndExponent",
                      " 1.5E-3\r\n0.0\r\n0.0\r\n-1.5e-3\r\n+22.5 deg\r\n40.7\r\n", true, 22.5, ""},
        WorldFileCase{"NoFinalLineEnd", "1\n0\n0\n-1\n-5\n10", true, -5.0, ""},
        WorldFileCase{"FiveLines", "1\n0\n0\n-1\n-5\n", false, 0, "line 6"},
        WorldFileCase{"NotANumber", "1\n0\n0\nabc\n-5\n10\n", false, 0, "line 4"},
        WorldFileCase{"Infinity", "inf\n0\n0\n-1\n-5\n10\n", false, 0, "line 1"},
        WorldFileCase{"SouthUp", "1\n0\n0\n1\n-5\n10\n", false, 0, "north-up"},
        WorldFileCase{"ZeroColumnStep", "0\n0\n0\n-1\n-5\n10\n", false, 0, "north-up"},
        WorldFileCase{"LineTooLong", "1" + std::string(99, '0') + "\n0\n0\n-1\n-5\n10\n", false, 0,
                      "longer than 99"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vuzeve
