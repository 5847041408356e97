#include "map/mapzoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// A view of `viewport` pixels scrolled so that the natural pixel `centre` of a picture lies
// in its middle, zoomed step by step about its middle as the Zoom In and Zoom Out commands do.
struct ZoomedView {
    ZoomedView(PixelSize natural, PixelSize viewport, PixelPoint centre)
        : zoom(natural), viewport(viewport) {
        const PixelPoint middle = ZoomCentre(natural, viewport);
        scroll = {
            std::clamp(centre.x - middle.x, 0, std::max(0, natural.width - viewport.width)),
            std::clamp(centre.y - middle.y, 0, std::max(0, natural.height - viewport.height))};
    }
    void Step(char step) {
        const PixelSize before = zoom.Displayed();
        step == '+' ? zoom.ZoomIn() : zoom.ZoomOut();
        scroll =
            place.Step(scroll, ZoomCentre(before, viewport), ZoomCentre(zoom.Displayed(), viewport),
                       before, zoom.Displayed(), viewport);
    }
    // The natural-picture position in the middle of the view.
    double CentreX() const {
        const PixelSize shown = zoom.Displayed();
        return (scroll.x + ZoomCentre(shown, viewport).x + 0.5) * zoom.Natural().width /
               shown.width;
    }
    double CentreY() const {
        const PixelSize shown = zoom.Displayed();
        return (scroll.y + ZoomCentre(shown, viewport).y + 0.5) * zoom.Natural().height /
               shown.height;
    }
    MapZoom zoom;
    PixelSize viewport;
    PixelPoint scroll;
    ZoomPlace place;
};

struct CentreCase {
    const char* name;
    PixelSize natural;
    PixelPoint centre;  // natural pixel in the middle of the view before the steps
    std::string steps;
    double expectedX;  // natural position in the middle afterwards
    double expectedY;
};

class ZoomKeepsTheCentre : public ::testing::TestWithParam<CentreCase> {};

// An 800 x 600 view. The middle stays on the same place of the picture (within half a pixel of
// the picture as shown), unless the picture's edge is reached (it is never scrolled past) or
// the whole picture fits (it is shown whole, its middle in the middle of what is shown); the
// place comes back when the zoom makes room again.
TEST_P(ZoomKeepsTheCentre, StepsKeepThePlaceInTheMiddle) {
    const CentreCase& c = GetParam();
    ZoomedView view(c.natural, {800, 600}, c.centre);
    for (char step : c.steps) {
        view.Step(step);
        const PixelSize shown = view.zoom.Displayed();
        EXPECT_GE(view.scroll.x, 0) << c.name;
        EXPECT_GE(view.scroll.y, 0) << c.name;
        EXPECT_LE(view.scroll.x, std::max(0, shown.width - 800)) << c.name;
        EXPECT_LE(view.scroll.y, std::max(0, shown.height - 600)) << c.name;
    }
    const double halfX = 0.5 * c.natural.width / view.zoom.Displayed().width;
    const double halfY = 0.5 * c.natural.height / view.zoom.Displayed().height;
    EXPECT_NEAR(view.CentreX(), c.expectedX, halfX) << c.name;
    EXPECT_NEAR(view.CentreY(), c.expectedY, halfY) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZoomKeepsTheCentre,
    ::testing::Values(
        // A 4096 x 2048 world map centred on Germany (10 E, 51 N).
        CentreCase{"GermanyEightStepsIn", {4096, 2048}, {2162, 444}, "++++++++", 2162.5, 444.5},
        CentreCase{
            "GermanyThirtyStepsIn", {4096, 2048}, {2162, 444}, std::string(30, '+'), 2162.5, 444.5},
        // At 50 % the picture's top holds the view; zooming in again comes back to Germany.
        CentreCase{"GermanyFiveOutFiveIn", {4096, 2048}, {2162, 444}, "-----+++++", 2162.5, 444.5},
        CentreCase{"GermanyFiveOut", {4096, 2048}, {2162, 444}, "-----", 2162.5, 600.5},
        CentreCase{"TopLeftCornerIn", {4096, 2048}, {400, 300}, "+++", 400.5, 300.5},
        CentreCase{"BottomRightCornerIn", {4096, 2048}, {3696, 1748}, "+++", 3696.5, 1748.5},
        // Zoomed out until the picture fits the view: its middle is in the view's middle.
        CentreCase{"OutUntilItFits", {1000, 800}, {500, 400}, "---", 500.7, 400.7},
        CentreCase{"SmallPictureInAgain", {1000, 800}, {500, 400}, "-----++++++++++", 500, 400},
        // A wide, flat picture: fits one way, scrolls the other.
        CentreCase{"WideAndFlat", {8000, 400}, {6000, 200}, "++++", 6000.5, 200.4}),
    [](const auto& info) { return std::string(info.param.name); });

// A point off-centre (the mouse) stays under the mouse, and zooming in and out again comes
// back to the same scroll position.
TEST(ZoomScrollPosition, KeepsThePointUnderTheAnchor) {
    const struct {
        const char* name;
        PixelPoint scroll;
        PixelPoint anchor;
        PixelSize before;
        PixelSize after;
        PixelPoint expected;
    } cases[] = {
        // Content 300 + 100 = 400 at 100 % is 440 at 110 %: 440 - 100 = 340.
        {"InAboutTheMouse", {300, 200}, {100, 50}, {4096, 2048}, {4506, 2253}, {340, 225}},
        {"OutAboutTheMouse", {340, 225}, {100, 50}, {4506, 2253}, {4096, 2048}, {300, 200}},
        // Never past the picture's start or end.
        {"ClampedAtTheStart", {0, 0}, {100, 100}, {2000, 2000}, {1000, 1000}, {0, 0}},
        {"ClampedAtTheEnd", {200, 400}, {799, 599}, {1000, 1000}, {900, 900}, {100, 300}},
        // The mouse beyond the picture's right edge holds the edge in place.
        {"AnchorOffThePicture", {0, 0}, {700, 100}, {500, 1000}, {1000, 2000}, {200, 100}},
        {"PictureFitsTheView", {0, 0}, {400, 300}, {2000, 2000}, {700, 500}, {0, 0}},
        {"NoPicture", {5, 5}, {400, 300}, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomScrollPosition(c.scroll, c.anchor, c.before, c.after, {800, 600}), c.expected)
            << c.name;
    }
    ZoomedView view({4096, 2048}, {800, 600}, {2162, 444});
    const PixelPoint start = view.scroll;
    for (char step : std::string("+++++-----")) {
        view.Step(step);
    }
    EXPECT_EQ(view.scroll, start);
    // Scrolled by hand between steps: the place now in the middle is kept, not the earlier one.
    view.scroll.x += 300;
    const double moved = view.CentreX();
    view.Step('+');
    EXPECT_NEAR(view.CentreX(), moved, 0.5);
    EXPECT_GT(view.CentreX(), 2162.5 + 250);
}

}  // namespace
}  // namespace vuzeve
