/*
 * Tests a grid that files station ids by their pixel position on a picture of a given size. The
 * picture is split into square cells, and Query returns the ids inside a rectangle. Place adds or
 * moves an id and reports whether the point lies on the picture, while Remove and Clear drop ids.
 * Query appends ids in no set order, so the helper sorts them before any comparison.
 */
#include "map/stationgrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace vuzeve {
namespace {

std::vector<int32_t> Sorted(std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int32_t> Query(const StationGrid& grid, int left, int top, int right, int bottom) {
    std::vector<int32_t> ids;
    grid.Query(left, top, right, bottom, ids);
    return Sorted(ids);
}

TEST(StationGrid, HoldsPointsOnThePictureEdgesIncludedAndDropsOthers) {
    StationGrid grid({200, 100}, 64);
    const struct {
        const char* name;
        PixelPoint point;
        bool held;
    } cases[] = {
        {"TopLeftCorner", {0, 0}, true},       {"BottomRightCorner", {200, 100}, true},
        {"RightEdge", {200, 50}, true},        {"LeftOfThePicture", {-1, 50}, false},
        {"BelowThePicture", {10, 101}, false}, {"RightOfThePicture", {201, 0}, false},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        EXPECT_EQ(grid.Place(id, c.point), c.held) << c.name;
        EXPECT_EQ(grid.Has(id), c.held) << c.name;
        ++id;
    }
    // Both picture edges are inclusive: a point at x equal to the width or y equal to the height
    // is held, and a one-pixel query at that corner finds it.
    EXPECT_EQ(Query(grid, 0, 0, 200, 100), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Query(grid, 200, 100, 200, 100), (std::vector<int32_t>{2}));
}

TEST(StationGrid, QueryKeepsToTheRectangleAcrossCells) {
    StationGrid grid({640, 640}, 64);
    grid.Place(1, {63, 63});    // last pixel of the first cell
    grid.Place(2, {64, 64});    // first pixel of the next
    grid.Place(3, {300, 300});  // a cell wholly inside the big query
    grid.Place(4, {639, 5});
    EXPECT_EQ(Query(grid, 0, 0, 63, 63), (std::vector<int32_t>{1}));
    // With 64-pixel cells, pixels 63 and 64 lie in different cells, so this small query spans two
    // cells.
    EXPECT_EQ(Query(grid, 63, 63, 64, 64), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Query(grid, 64, 64, 639, 639), (std::vector<int32_t>{2, 3}));
    // A query reaching far past the picture still finds everything, and one whose left is beyond
    // its right finds nothing.
    EXPECT_EQ(Query(grid, -500, -500, 5000, 5000), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(Query(grid, 100, 100, 50, 50).empty());
}

TEST(StationGrid, MovingAndRemovingKeepTheOtherStations) {
    StationGrid grid({1000, 1000}, 64);
    for (int32_t id = 1; id <= 5; ++id) {
        grid.Place(id, {10 + id, 10});  // all in one cell
    }
    grid.Remove(2);  // from the middle of the cell: the last one takes its place
    grid.Place(5, {900, 900});
    grid.Place(3, {11, 11});  // within its cell
    EXPECT_EQ(Query(grid, 0, 0, 63, 63), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(Query(grid, 890, 890, 910, 910), (std::vector<int32_t>{5}));
    grid.Place(4, {-5, 0});  // off the picture: dropped
    EXPECT_FALSE(grid.Has(4));
    EXPECT_EQ(grid.Count(), 3u);
    grid.Remove(4);  // unknown ids are ignored
    grid.Clear();
    EXPECT_EQ(grid.Count(), 0u);
    EXPECT_TRUE(Query(grid, 0, 0, 1000, 1000).empty());
}

// Random places, moves and removals, checked against a plain list after every step.
TEST(StationGrid, AgreesWithAPlainListUnderRandomChanges) {
    const PixelSize natural{500, 300};
    StationGrid grid(natural, 32);
    std::map<int32_t, PixelPoint> model;
    std::mt19937 random(7);
    // Coordinates run from -20 to size+20, so some places fall off the picture and must be
    // refused.
    auto coordinate = [&](int size) { return static_cast<int>(random() % (size + 41)) - 20; };
    for (int step = 0; step < 4000; ++step) {
        // Only ids 0 to 199 are used, so most places move an id that is already held.
        const auto id = static_cast<int32_t>(random() % 200);
        if (random() % 4 == 0) {
            grid.Remove(id);
            model.erase(id);
        } else {
            const PixelPoint point{coordinate(natural.width), coordinate(natural.height)};
            const bool inside = point.x >= 0 && point.y >= 0 && point.x <= natural.width &&
                                point.y <= natural.height;
            ASSERT_EQ(grid.Place(id, point), inside);
            if (inside) {
                model[id] = point;
            } else {
                model.erase(id);
            }
        }
        // Every 50th step checks a query of up to 199 pixels each way, all edges inclusive,
        // against a scan of the model.
        if (step % 50 == 0) {
            const int left = coordinate(natural.width);
            const int top = coordinate(natural.height);
            const int right = left + static_cast<int>(random() % 200);
            const int bottom = top + static_cast<int>(random() % 200);
            std::vector<int32_t> expected;
            for (const auto& [key, point] : model) {
                if (point.x >= left && point.x <= right && point.y >= top && point.y <= bottom) {
                    expected.push_back(key);
                }
            }
            ASSERT_EQ(Query(grid, left, top, right, bottom), expected) << "step " << step;
        }
    }
    EXPECT_EQ(grid.Count(), model.size());
}

TEST(StationGrid, HugePicturesGetLargerCellsAndEmptyOnesHoldNothing) {
    // Without a cell size argument the grid picks one itself, larger than the default for a
    // picture this big.
    const StationGrid huge({1 << 20, 1 << 20});
    EXPECT_GT(huge.CellSize(), StationGrid::kDefaultCellSize);
    // A 0 by 0 picture holds no point, not even its origin, although edges count as inside
    // elsewhere.
    StationGrid empty({0, 0});
    EXPECT_FALSE(empty.Place(1, {0, 0}));
    EXPECT_TRUE(Query(empty, 0, 0, 10, 10).empty());
}

}  // namespace
}  // namespace vuzeve
