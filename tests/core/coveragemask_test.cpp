/*
 * Checks CoverageMask, which records which pixels of a rectangular area have been covered, first
 * against a table of fixed cases and then against a plain pixel array driven by random rectangles.
 * Each mask is set up with Reset before any Cover call. It is then asked about inclusive
 * rectangles through IsCovered, IsClear and UncoveredBounds. Pixels outside the area count as
 * covered.
 */
#include "map/coveragemask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vuzeve {
namespace {

// Bounds are inclusive: {10, 10, 20, 20} spans 11 columns and 11 rows, as the loops in the second
// test show.
struct Rect {
    int left, top, right, bottom;
};

TEST(CoverageMask, CoveredOnlyWhenEveryPixelIs) {
    const struct {
        const char* name;
        std::vector<Rect> covers;
        Rect asked;
        bool covered;
    } cases[] = {
        {"Empty", {}, {10, 10, 20, 20}, false},
        {"Exactly", {{10, 10, 20, 20}}, {10, 10, 20, 20}, true},
        {"OnePixelShort", {{10, 10, 20, 20}}, {10, 10, 21, 20}, false},
        {"TwoHalves", {{0, 0, 63, 9}, {64, 0, 200, 9}}, {50, 2, 70, 8}, true},
        {"GapBetween", {{0, 0, 63, 9}, {65, 0, 200, 9}}, {50, 2, 70, 8}, false},
        {"AcrossWords", {{3, 5, 190, 6}}, {3, 5, 190, 6}, true},
        {"LastColumn", {{0, 0, 254, 9}}, {250, 0, 255, 0}, false},
        {"OutsideTheArea", {}, {300, 0, 400, 10}, true},
        {"PartlyOutside", {{0, 0, 255, 99}}, {-50, -50, 10, 10}, true},
        {"FarOut", {}, {2000000000, 0, 2100000000, 10}, true},
    };
    for (const auto& c : cases) {
        CoverageMask mask;
        // The area is columns 0 to 255 and rows 0 to 99. TwoHalves meets at column 64, GapBetween
        // leaves column 64 open, and LastColumn leaves column 255 open.
        mask.Reset(0, 0, 256, 100);
        for (const Rect& r : c.covers) {
            mask.Cover(r.left, r.top, r.right, r.bottom);
        }
        // OutsideTheArea and FarOut cover nothing, yet report covered, because every pixel asked
        // lies outside the area; FarOut also uses coordinates near the int limit.
        EXPECT_EQ(mask.IsCovered(c.asked.left, c.asked.top, c.asked.right, c.asked.bottom),
                  c.covered)
            << c.name;
    }
}

// Random rectangles against a plain pixel array, on an area that does not start at 0.
TEST(CoverageMask, AgreesWithAPixelArray) {
    // A negative left edge checks that coordinates are taken relative to the area rather than used
    // as indexes.
    constexpr int kLeft = -37, kTop = 12, kWidth = 150, kHeight = 40;
    CoverageMask mask;
    mask.Reset(kLeft, kTop, kWidth, kHeight);
    std::vector<bool> pixels(kWidth * kHeight, false);
    // A fixed seed makes a failing step number repeat from run to run.
    std::mt19937 random(3);
    auto rect = [&] {
        // Rectangles may start up to 10 columns or 5 rows outside the area, so they often stick
        // out; they are 1 to 40 columns wide and 1 to 12 rows high.
        const int left = kLeft - 10 + static_cast<int>(random() % (kWidth + 20));
        const int top = kTop - 5 + static_cast<int>(random() % (kHeight + 10));
        return Rect{left, top, left + static_cast<int>(random() % 40),
                    top + static_cast<int>(random() % 12)};
    };
    for (int step = 0; step < 3000; ++step) {
        const Rect r = rect();
        // One step in three covers and the other two only query, so the mask holds a mix of
        // covered and open pixels.
        if (step % 3 == 0) {
            mask.Cover(r.left, r.top, r.right, r.bottom);
            for (int y = r.top; y <= r.bottom; ++y) {
                for (int x = r.left; x <= r.right; ++x) {
                    if (x >= kLeft && x < kLeft + kWidth && y >= kTop && y < kTop + kHeight) {
                        pixels[(y - kTop) * kWidth + (x - kLeft)] = true;
                    }
                }
            }
            continue;
        }
        // expected is true when no in-area pixel of r is open, and clear is true when none is
        // covered; a rectangle wholly outside the area leaves both true.
        bool expected = true;
        bool clear = true;
        for (int y = r.top; y <= r.bottom; ++y) {
            for (int x = r.left; x <= r.right; ++x) {
                if (x >= kLeft && x < kLeft + kWidth && y >= kTop && y < kTop + kHeight) {
                    const bool covered = pixels[(y - kTop) * kWidth + (x - kLeft)];
                    expected = expected && covered;
                    clear = clear && !covered;
                }
            }
        }
        ASSERT_EQ(mask.IsCovered(r.left, r.top, r.right, r.bottom), expected) << "step " << step;
        ASSERT_EQ(mask.IsClear(r.left, r.top, r.right, r.bottom), clear) << "step " << step;
        // The open pixels' bounds, counted the plain way.
        Rect open{r.right + 1, r.bottom + 1, r.left - 1, r.top - 1};
        // open starts inverted, with left past right, so the first open pixel sets all four bounds
        // through min and max.
        for (int y = r.top; y <= r.bottom; ++y) {
            for (int x = r.left; x <= r.right; ++x) {
                if (x >= kLeft && x < kLeft + kWidth && y >= kTop && y < kTop + kHeight &&
                    !pixels[(y - kTop) * kWidth + (x - kLeft)]) {
                    open = {std::min(open.left, x), std::min(open.top, y), std::max(open.right, x),
                            std::max(open.bottom, y)};
                }
            }
        }
        // UncoveredBounds shrinks the rectangle in place to the bounding box of its open in-area
        // pixels, and returns true only when there is one.
        Rect bounds = r;
        ASSERT_EQ(mask.UncoveredBounds(bounds.left, bounds.top, bounds.right, bounds.bottom),
                  !expected)
            << "step " << step;
        if (!expected) {
            EXPECT_EQ(bounds.left, open.left) << "step " << step;
            EXPECT_EQ(bounds.top, open.top) << "step " << step;
            EXPECT_EQ(bounds.right, open.right) << "step " << step;
            EXPECT_EQ(bounds.bottom, open.bottom) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace vuzeve
