/*
 * Checks how a map is picked for a station from calibrated candidates. Among maps that contain the
 * point and have area, the smallest diagonal wins, and on equal diagonals the earlier map is kept.
 * FindBestMap is driven through a table and returns the winner's index or nothing. MapFinder takes
 * candidates one at a time through Consider and keeps the best path and diagonal seen so far.
 */
#include "map/mapfinder.h"

#include <gtest/gtest.h>

#include <vector>

namespace vuzeve {
namespace {

// Two maps around the same station, one inside the other.
const MapCandidate kRegion{"region.inf", MapOverlay::FromCorners({41.0, 22.0}, {40.0, 23.3})};
const MapCandidate kCity{"city.inf", MapOverlay::FromCorners({40.7, 22.9}, {40.5, 23.1})};
const MapCandidate kCityCopy{"city-copy.inf", kCity.overlay};
// Both corners are the same place, so this map has no area, and the table shows it is never chosen
// even though it contains the station.
const MapCandidate kPoint{"point.inf", MapOverlay::FromCorners({40.6, 23.0}, {40.6, 23.0})};
// Smaller than a kilometre across: its whole-kilometre diagonal is 0.
const MapCandidate kYard{"yard.inf", MapOverlay::FromCorners({40.602, 22.998}, {40.598, 23.002})};

struct FinderCase {
    const char* name;
    std::vector<MapCandidate> maps;
    GeoPoint station;
    std::optional<size_t> best;
};

class FindBestMapTable : public ::testing::TestWithParam<FinderCase> {};

TEST_P(FindBestMapTable, SmallestContainingMapWins) {
    const FinderCase& c = GetParam();
    EXPECT_EQ(FindBestMap(c.maps, c.station.latitude, c.station.longitude), c.best);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FindBestMapTable,
    ::testing::Values(FinderCase{"SmallFirst", {kCity, kRegion}, {40.6, 23.0}, 0},
                      FinderCase{"SmallLast", {kRegion, kCity}, {40.6, 23.0}, 1},
                      FinderCase{"OnlyTheLargeOneContains", {kRegion, kCity}, {40.9, 22.5}, 0},
                      FinderCase{"NoneContains", {kRegion, kCity}, {10.0, 10.0}, std::nullopt},
                      FinderCase{"NoMaps", {}, {40.6, 23.0}, std::nullopt},
                      FinderCase{
                          "EqualDiagonalsKeepTheEarlier", {kCityCopy, kCity}, {40.6, 23.0}, 0},
                      FinderCase{"PointMapNeverWins", {kPoint, kRegion}, {40.6, 23.0}, 1},
                      FinderCase{"PointMapAloneFindsNothing", {kPoint}, {40.6, 23.0}, std::nullopt},
                      FinderCase{"SubKilometreMapWins", {kRegion, kCity, kYard}, {40.6, 23.0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapFinder, KeepsPathAndDiagonalOfTheBest) {
    // The sequence below only means something if the region really is larger than the city.
    ASSERT_GT(kRegion.overlay.DiagonalKm(), kCity.overlay.DiagonalKm());
    MapFinder finder(40.6, 23.0);
    EXPECT_FALSE(finder.Found());
    EXPECT_TRUE(finder.Consider(kRegion));
    EXPECT_TRUE(finder.Consider(kCity));
    // Consider reports true only when the candidate replaces the best so far, and the larger
    // region offered after the city does not.
    EXPECT_FALSE(finder.Consider(kRegion));
    EXPECT_EQ(finder.BestPath(), "city.inf");
    EXPECT_EQ(finder.BestDiagonalKm(), kCity.overlay.DiagonalKm());
}

}  // namespace
}  // namespace vuzeve
