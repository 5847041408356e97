#include "map/mapzoom.h"

#include <gtest/gtest.h>

#include <string>

namespace vuzeve {
namespace {

struct ZoomCase {
    const char* name;
    PixelSize natural;
    PixelSize client;   // for 'F'
    std::string steps;  // '+' zoom in, '-' zoom out, 'F' fit to window, '0' original size
    PixelSize displayed;
    int horizontalPercent;
    int verticalPercent;
};

class MapZoomSteps : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(MapZoomSteps, GiveTheExpectedSize) {
    const ZoomCase& c = GetParam();
    MapZoom zoom(c.natural);
    for (char step : c.steps) {
        switch (step) {
            case '+':
                zoom.ZoomIn();
                break;
            case '-':
                zoom.ZoomOut();
                break;
            case 'F':
                zoom.FitToWindow(c.client);
                break;
            case '0':
                zoom.OriginalSize();
                break;
            default:
                FAIL() << "bad step " << step;
        }
    }
    EXPECT_EQ(zoom.Displayed(), c.displayed);
    EXPECT_EQ(zoom.HorizontalPercent(), c.horizontalPercent);
    EXPECT_EQ(zoom.VerticalPercent(), c.verticalPercent);
    EXPECT_EQ(zoom.Natural(), c.natural);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MapZoomSteps,
    ::testing::Values(
        ZoomCase{"FiveStepsIn", {1000, 800}, {}, "+++++", {1500, 1200}, 150, 150},
        ZoomCase{
            "FortyStepsReach500", {1000, 800}, {}, std::string(40, '+'), {5000, 4000}, 500, 500},
        ZoomCase{"StopsAt500", {1000, 800}, {}, std::string(45, '+'), {5000, 4000}, 500, 500},
        // The stop applies only below 500: a fitted 497 % still gains ten points.
        ZoomCase{"From497", {1000, 1000}, {4970, 4970}, "F+", {5070, 5070}, 507, 507},
        ZoomCase{"OutFrom15", {1000, 1000}, {150, 150}, "F-", {100, 100}, 10, 10},
        ZoomCase{"OutFrom10Stays", {1000, 1000}, {150, 150}, "F--", {100, 100}, 10, 10},
        // Zooming out never enlarges: a picture fitted at 4 % stays there.
        ZoomCase{"OutBelowTheFloorStays", {1000, 1000}, {40, 40}, "F-", {40, 40}, 4, 4},
        ZoomCase{"OutThenIn", {1000, 800}, {}, "---+", {800, 640}, 80, 80},
        ZoomCase{"FitWide", {2000, 1000}, {800, 600}, "F", {800, 400}, 100, 100},
        ZoomCase{"FitTall", {2000, 1000}, {800, 300}, "F", {600, 300}, 100, 100},
        ZoomCase{"FitSameShape", {2000, 1000}, {500, 250}, "F", {500, 250}, 100, 100},
        ZoomCase{"FitThenIn", {2000, 1000}, {800, 600}, "F+", {1000, 500}, 50, 50},
        ZoomCase{"FitIntoNothingKeepsTheSize", {2000, 1000}, {0, 600}, "F", {2000, 1000}, 100, 100},
        ZoomCase{"FitNeverGivesAnEmptyPicture", {4000, 10}, {100, 100}, "F", {100, 1}, 100, 100},
        ZoomCase{
            "OriginalSizeAfterZooming", {1000, 800}, {300, 300}, "++F-0", {1000, 800}, 100, 100},
        ZoomCase{"NoPictureIgnoresEverything", {0, 0}, {800, 600}, "+-F0", {0, 0}, 100, 100}),
    [](const auto& info) { return std::string(info.param.name); });

struct PanCase {
    const char* name;
    PixelPoint scroll;
    PixelPoint last;
    PixelPoint now;
    PixelPoint expected;
};

class PanTool : public ::testing::TestWithParam<PanCase> {};

// A 2000 x 1000 picture in an 800 x 600 window: scrollable to (1200, 400).
TEST_P(PanTool, MapFollowsTheMouseWithinTheScrollRange) {
    const PanCase& c = GetParam();
    EXPECT_EQ(PanScrollPosition(c.scroll, c.last, c.now, {2000, 1000}, {800, 600}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PanTool,
    ::testing::Values(
        PanCase{"DragLeftScrollsRight", {100, 100}, {400, 300}, {370, 290}, {130, 110}},
        PanCase{"DragRightScrollsLeft", {100, 100}, {400, 300}, {450, 300}, {50, 100}},
        PanCase{"NeverNegative", {10, 10}, {400, 300}, {450, 350}, {0, 0}},
        PanCase{"BackToTheOrigin", {5, 0}, {400, 300}, {405, 300}, {0, 0}},
        PanCase{"OneAxisAtItsEdgeOtherMoves", {0, 100}, {400, 300}, {420, 280}, {0, 120}},
        PanCase{"NotBeyondTheEnd", {1190, 390}, {400, 300}, {300, 200}, {1200, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PanTool, PictureSmallerThanTheWindowDoesNotScroll) {
    EXPECT_EQ(PanScrollPosition({0, 0}, {400, 300}, {300, 200}, {500, 400}, {800, 600}),
              (PixelPoint{0, 0}));
}

}  // namespace
}  // namespace vuzeve
