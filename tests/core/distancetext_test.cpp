#include "map/distancetext.h"

#include <gtest/gtest.h>

namespace vuzeve {
namespace {

struct DistanceCase {
    const char* name;
    GeoPoint from;
    GeoPoint to;
    const char* tip;
};

class DistanceText : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceText, ShowsKilometresAndWholeDegrees) {
    const DistanceCase& c = GetParam();
    EXPECT_EQ(FormatDistanceTip(c.from, c.to), c.tip);
    std::string pane = c.tip;
    pane.replace(pane.find("\r\n"), 2, " ");
    EXPECT_EQ(FormatDistancePane(c.from, c.to), pane);
}

// One degree of arc on the 6371 km sphere is 111.19 km.
INSTANTIATE_TEST_SUITE_P(
    Table, DistanceText,
    ::testing::Values(
        DistanceCase{"SamePoint", {40, 22}, {40, 22}, "Distance:0.00Km\r\nAzimuth:0"},
        // From a point due north of the target the bearing is south.
        DistanceCase{"TowardSouth", {41, 22}, {40, 22}, "Distance:111.19Km\r\nAzimuth:180"},
        DistanceCase{"TowardEast", {0, 22}, {0, 23}, "Distance:111.19Km\r\nAzimuth:90"},
        // 206.55 degrees are shown as 206, not rounded to 207.
        DistanceCase{"TruncatedDegrees", {0, 0}, {-2, -1}, "Distance:248.63Km\r\nAzimuth:206"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vuzeve
