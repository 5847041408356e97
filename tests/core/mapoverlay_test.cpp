/*
 * Checks the conversion between geographic positions and picture pixels for a map calibrated by
 * its top-left and bottom-right corners, at whatever size the picture is shown. Pixels scale
 * linearly with the displayed width and height, with y growing southward, and a pixel turned into
 * a position and back gives the same pixel. Also covered are the cursor text for a pixel, the
 * inclusive containment test, the whole-kilometre diagonal and an overlay with no calibration.
 */
#include "map/mapoverlay.h"

#include <gtest/gtest.h>

#include <limits>

namespace vuzeve {
namespace {

// Degrees, minutes and seconds to decimal degrees, so Dms(22, 57, 30) is 22 + 0.95 + 0.008333 =
// 22.958333.
double Dms(int degrees, int minutes, int seconds) {
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

// The harbour map: 40°40'N 22°50'E to 40°30'N 23°05'E on a 1000 x 800 picture.
class HarbourMap : public ::testing::Test {
protected:
    // The map spans 10 minutes of latitude and 15 of longitude, so on 1000 x 800 one pixel is 0.25
    // / 1000 of a degree across.
    const MapOverlay overlay =
        MapOverlay::FromCorners({Dms(40, 40, 0), Dms(22, 50, 0)}, {Dms(40, 30, 0), Dms(23, 5, 0)});
};

struct GeoToPixelCase {
    const char* name;
    double latitude;
    double longitude;
    int width;
    int height;
    PixelPoint expected;
};

class HarbourGeoToPixel : public HarbourMap,
                          public ::testing::WithParamInterface<GeoToPixelCase> {};

TEST_P(HarbourGeoToPixel, FollowsTheDisplayedSize) {
    const GeoToPixelCase& c = GetParam();
    EXPECT_EQ(overlay.GeoToPixel(c.latitude, c.longitude, c.width, c.height), c.expected);
}

// The just-left case lies 0.7 of a pixel west of the edge. In the far-away case the result is held
// to ±(1 << 28): x goes negative for the far west, and y goes positive because a far-south
// latitude lies below the picture.
INSTANTIATE_TEST_SUITE_P(
    Table, HarbourGeoToPixel,
    ::testing::Values(
        GeoToPixelCase{"CentreAt100", Dms(40, 35, 0), Dms(22, 57, 30), 1000, 800, {500, 400}},
        GeoToPixelCase{"CentreAt200", Dms(40, 35, 0), Dms(22, 57, 30), 2000, 1600, {1000, 800}},
        GeoToPixelCase{"TopLeft", Dms(40, 40, 0), Dms(22, 50, 0), 1000, 800, {0, 0}},
        GeoToPixelCase{"BottomRight", Dms(40, 30, 0), Dms(23, 5, 0), 1000, 800, {1000, 800}},
        // Half a pixel left of the edge rounds to -1, not to 0: off the map stays off.
        GeoToPixelCase{"JustLeftOfTheMap",
                       Dms(40, 35, 0),
                       Dms(22, 50, 0) - 0.25 * 0.7 / 1000,
                       1000,
                       800,
                       {-1, 400}},
        GeoToPixelCase{"FarAwayDoesNotOverflow", -1e300, -1e300, 1000, 800, {-(1 << 28), 1 << 28}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapOverlay, UncalibratedMapPlacesEverythingAtTheOrigin) {
    const MapOverlay none;
    EXPECT_EQ(none.GeoToPixel(40.0, 22.0, 1000, 800), (PixelPoint{0, 0}));
    EXPECT_FALSE(none.Contains(40.0, 22.0));
    EXPECT_FALSE(none.HasArea());
    EXPECT_EQ(none.DiagonalKm(), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Corners that coincide leave no span to scale by, and a NaN latitude on such a map still
    // yields the origin.
    EXPECT_EQ(MapOverlay::FromCorners({40, 22}, {40, 22}).GeoToPixel(nan, 22.0, 10, 10),
              (PixelPoint{0, 0}));
}

struct PixelCase {
    const char* name;
    int x;
    int y;
    int width;
    int height;
    const char* text;  // FormatCursorPosition; "Out of Range!" means PixelToGeo gives nothing
};

class HarbourPixelToGeo : public HarbourMap, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(HarbourPixelToGeo, ConvertsOnlyPixelsOnThePicture) {
    const PixelCase& c = GetParam();
    EXPECT_EQ(overlay.FormatCursorPosition(c.x, c.y, c.width, c.height), c.text);
    const auto position = overlay.PixelToGeo(c.x, c.y, c.width, c.height);
    // The cursor text is the out-of-range message exactly when PixelToGeo returns nothing.
    EXPECT_EQ(position.has_value(), std::string(c.text) != "Out of Range!");
    if (position) {
        // Back to the same pixel.
        EXPECT_EQ(overlay.GeoToPixel(position->latitude, position->longitude, c.width, c.height),
                  (PixelPoint{c.x, c.y}));
    }
}

// Pixels from 0 to the width and from 0 to the height convert, bounds included, so (1000, 800) on
// 1000 x 800 is the bottom-right corner. One past either bound, or below zero, is out of range,
// and a 0 x 0 picture has no pixel. Latitude shows two-digit degrees and longitude three.
INSTANTIATE_TEST_SUITE_P(
    Table, HarbourPixelToGeo,
    ::testing::Values(PixelCase{"TopLeft", 0, 0, 1000, 800,
                                "40\xB0"
                                "40.00'N , 022\xB0"
                                "50.00'E "},
                      PixelCase{"Centre", 500, 400, 1000, 800,
                                "40\xB0"
                                "35.00'N , 022\xB0"
                                "57.50'E "},
                      PixelCase{"CentreAt200", 1000, 800, 2000, 1600,
                                "40\xB0"
                                "35.00'N , 022\xB0"
                                "57.50'E "},
                      PixelCase{"WidthHeightIsInside", 1000, 800, 1000, 800,
                                "40\xB0"
                                "30.00'N , 023\xB0"
                                "5.00'E "},
                      PixelCase{"OnePastTheWidth", 1001, 10, 1000, 800, "Out of Range!"},
                      PixelCase{"OnePastTheHeight", 10, 801, 1000, 800, "Out of Range!"},
                      PixelCase{"LeftOfThePicture", -1, 10, 1000, 800, "Out of Range!"},
                      PixelCase{"AboveThePicture", 10, -1, 1000, 800, "Out of Range!"},
                      PixelCase{"NoPicture", 0, 0, 0, 0, "Out of Range!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapOverlay, CursorPositionShowsHemispheresAndCarriesMinutes) {
    const MapOverlay world = MapOverlay::FromCorners({90, -180}, {-90, 180});
    // On a 2048 x 1024 world map the bottom-left pixel is 90 south and 180 west, and the centre
    // (1024, 512) is zero on both axes, shown as N and E.
    EXPECT_EQ(world.FormatCursorPosition(0, 1024, 2048, 1024),
              "90\xB0"
              "0.00'S , 180\xB0"
              "0.00'W ");
    EXPECT_EQ(world.FormatCursorPosition(1024, 512, 2048, 1024),
              "00\xB0"
              "0.00'N , 000\xB0"
              "0.00'E ");
    // 40.999999° must not show as 40°60.00'.
    const MapOverlay tall = MapOverlay::FromCorners({41, 0}, {40, 1});
    // One degree over a million rows puts y = 1 at 40.999999, which is 59.99994 minutes. That
    // rounds to 60.00 and so carries into 41 degrees.
    EXPECT_EQ(tall.FormatCursorPosition(0, 1, 1000, 1000000),
              "41\xB0"
              "0.00'N , 000\xB0"
              "0.00'E ");
}

struct ContainsCase {
    const char* name;
    double latitude;
    double longitude;
    bool inside;
};

class HarbourContains : public HarbourMap, public ::testing::WithParamInterface<ContainsCase> {};

TEST_P(HarbourContains, IncludesTheEdges) {
    const ContainsCase& c = GetParam();
    EXPECT_EQ(overlay.Contains(c.latitude, c.longitude), c.inside);
}

// Points exactly on any edge count as inside, and a longitude of the opposite sign lies outside
// the 22.83 to 23.08 degrees east span.
INSTANTIATE_TEST_SUITE_P(Table, HarbourContains,
                         ::testing::Values(ContainsCase{"Centre", 40.6, 23.0, true},
                                           ContainsCase{"TopEdge", Dms(40, 40, 0), 23.0, true},
                                           ContainsCase{"BottomEdge", Dms(40, 30, 0), 23.0, true},
                                           ContainsCase{"LeftEdge", 40.6, Dms(22, 50, 0), true},
                                           ContainsCase{"RightEdge", 40.6, Dms(23, 5, 0), true},
                                           ContainsCase{"North", 40.7, 23.0, false},
                                           ContainsCase{"West", 40.6, 22.8, false},
                                           ContainsCase{"EastHemisphereSwapped", 40.6, -23.0,
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DiagonalCase {
    const char* name;
    GeoPoint corner1;
    GeoPoint corner2;
    int km;
};

class MapDiagonal : public ::testing::TestWithParam<DiagonalCase> {};

TEST_P(MapDiagonal, WholeKilometres) {
    const DiagonalCase& c = GetParam();
    EXPECT_EQ(MapOverlay::FromCorners(c.corner1, c.corner2).DiagonalKm(), c.km);
}

// Pole to pole comes to 20016 km, about half the earth's circumference, so the diagonal is
// measured over the surface, not as a straight chord through the earth.
INSTANTIATE_TEST_SUITE_P(
    Table, MapDiagonal,
    ::testing::Values(DiagonalCase{"SamePoint", {40, 22}, {40, 22}, 0},
                      DiagonalCase{"OneDegreeOfMeridian", {41, 0}, {40, 0}, 111},
                      DiagonalCase{"TenDegreesOfEquator", {0, 0}, {0, 10}, 1112},
                      DiagonalCase{"Harbour",
                                   {Dms(40, 40, 0), Dms(22, 50, 0)},
                                   {Dms(40, 30, 0), Dms(23, 5, 0)},
                                   28},
                      DiagonalCase{"PoleToPole", {90, -180}, {-90, 180}, 20016}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vuzeve
