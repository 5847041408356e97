#include "map/labellayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace vuzeve {
namespace {

using Side = LabelSide;
using Item = LabelLayout::Item;

constexpr PixelRect kPicture{0, 0, 399, 299};

std::vector<LabelSide> Lay(const std::vector<Item>& items, int orientation = 0,
                           PixelRect area = kPicture, PixelRect bounds = kPicture) {
    LabelLayout layout;
    return layout.Run(area, bounds, orientation, items);
}

// A name of 40 x 12 pixels beside a station at (100, 50): its icon covers (92, 42)-(107, 57).
TEST(LabelBox, StandsOnTheChosenSideOfTheIcon) {
    const struct {
        const char* name;
        Side side;
        PixelRect box;
    } cases[] = {
        // The orientations' own places: above right reaches 2 pixels into the icon's corner.
        {"AboveRight", Side::kAboveRight, {106, 28, 149, 43}},
        {"BesideRight", Side::kBesideRight, {108, 40, 151, 55}},
        {"AboveLeft", Side::kAboveLeft, {50, 28, 93, 43}},
        {"BesideLeft", Side::kBesideLeft, {48, 40, 91, 55}},
        {"BelowRight", Side::kBelowRight, {106, 56, 149, 71}},
        {"BelowLeft", Side::kBelowLeft, {50, 56, 93, 71}},
        {"Above", Side::kAbove, {78, 25, 121, 40}},
        {"Below", Side::kBelow, {78, 59, 121, 74}},
        {"None", Side::kNone, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LabelBox({100, 50}, {40, 12}, c.side), c.box) << c.name;
    }
    EXPECT_EQ(IconSquare({100, 50}), (PixelRect{92, 42, 107, 57}));
}

TEST(LabelLayout, TakesTheFirstFreeSide) {
    // B lies right of and below A: their boxes above right overlap, and whichever comes
    // second moves. A second finds its box beside right on B's icon and goes left.
    const Item a{{100, 50}, {40, 12}};
    const Item b{{120, 60}, {40, 12}};
    const struct {
        const char* name;
        std::vector<Item> items;
        int orientation;
        std::vector<Side> sides;
    } cases[] = {
        {"AloneAboveRight", {a}, 0, {Side::kAboveRight}},
        {"AloneBesideRight", {a}, 1, {Side::kBesideRight}},
        {"NewestKeepsItsPlace", {a, b}, 0, {Side::kAboveRight, Side::kBesideRight}},
        {"TheOtherWayRound", {b, a}, 0, {Side::kAboveRight, Side::kAboveLeft}},
        // Near the picture's right edge the name goes left, at its top beside the icon, in
        // its bottom-right corner above and left.
        {"AtTheRightEdge", {{{390, 150}, {40, 12}}}, 0, {Side::kAboveLeft}},
        {"AtTheTop", {{{100, 10}, {40, 12}}}, 0, {Side::kBesideRight}},
        {"AtTheTopBeside", {{{100, 10}, {40, 12}}}, 1, {Side::kBesideRight}},
        {"InTheBottomRightCorner", {{{390, 295}, {40, 12}}}, 1, {Side::kAboveLeft}},
        // Two stations on the same spot: one name, the other left out, whose box would lie
        // on the icon.
        {"SameSpot", {a, a}, 0, {Side::kAboveRight, Side::kAboveLeft}},
        {"ThreeOnTheSameSpot",
         {a, a, a},
         0,
         {Side::kAboveRight, Side::kAboveLeft, Side::kBelowRight}},
        {"TooWideForThePicture", {{{200, 150}, {500, 12}}}, 0, {Side::kNone}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lay(c.items, c.orientation), c.sides) << c.name;
    }
}

// Stations on a square grid `spacing` pixels apart: the one in the middle has a name only when
// the spacing leaves room for one, as zooming in does.
TEST(LabelLayout, NamesReturnWhenTheStationsMoveApart) {
    const struct {
        const char* name;
        int spacing;
        bool middleNamed;
    } cases[] = {
        {"Crowded", 12, false},
        {"Close", 20, false},
        {"Apart", 70, true},
    };
    for (const auto& c : cases) {
        std::vector<Item> items;
        // The middle one first: it is the newest, yet the icons around it leave no room.
        items.push_back({{200, 150}, {40, 12}});
        for (int row = -2; row <= 2; ++row) {
            for (int column = -2; column <= 2; ++column) {
                if (row != 0 || column != 0) {
                    items.push_back({{200 + column * c.spacing, 150 + row * c.spacing}, {40, 12}});
                }
            }
        }
        EXPECT_EQ(Lay(items).front() != Side::kNone, c.middleNamed) << c.name;
    }
}

TEST(LabelLayout, OnlyTheAreaIsLaidOut) {
    // A station whose every box lies outside the area gets no name; one inside does, and
    // icons outside the area are not seen.
    const PixelRect area{0, 0, 199, 99};
    const std::vector<Item> items = {{{300, 200}, {40, 12}}, {{100, 50}, {40, 12}}};
    EXPECT_EQ(Lay(items, 0, area), (std::vector<Side>{Side::kNone, Side::kAboveRight}));
    EXPECT_TRUE(Lay({}, 0, area).empty());
    EXPECT_EQ(Lay(items, 0, PixelRect{}), (std::vector<Side>{Side::kNone, Side::kNone}));
}

// Many stations at random: no two names overlap, no name covers an icon but the corner of its
// own, every name lies on the picture, and each station has the first side that the icons and
// the names of the stations before it leave free (so none is left out that had room).
TEST(LabelLayout, NoNameOverlapsAndNoneIsLeftOutThatHadRoom) {
    for (const int orientation : {0, 1}) {
        std::mt19937 random(static_cast<unsigned>(17 + orientation));
        std::vector<Item> items;
        for (int i = 0; i < 150; ++i) {
            items.push_back(
                {{static_cast<int>(random() % 420) - 10, static_cast<int>(random() % 320) - 10},
                 {6 + static_cast<int>(random() % 60), 10 + static_cast<int>(random() % 5)}});
        }
        const std::vector<Side> sides = Lay(items, orientation);
        ASSERT_EQ(sides.size(), items.size());
        std::vector<PixelRect> boxes(items.size());
        int named = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (sides[i] != Side::kNone) {
                boxes[i] = LabelBox(items[i].at, items[i].text, sides[i]);
                ++named;
            }
        }
        EXPECT_GT(named, 30) << orientation;
        EXPECT_LT(named, 150) << orientation;
        // What blocks a box of station i: the picture's edge; beyond its own icon (which the
        // box above it reaches into), any other icon or an earlier station's name.
        const auto blocked = [&](size_t i, const PixelRect& box) {
            if (!kPicture.Contains(box)) {
                return true;
            }
            const PixelRect own = IconSquare(items[i].at);
            // An obstacle blocks the box where they overlap outside the own icon.
            const auto hits = [&](const PixelRect& obstacle) {
                const PixelRect overlap{
                    std::max(box.left, obstacle.left), std::max(box.top, obstacle.top),
                    std::min(box.right, obstacle.right), std::min(box.bottom, obstacle.bottom)};
                return !overlap.IsEmpty() && !own.Contains(overlap);
            };
            for (size_t j = 0; j < items.size(); ++j) {
                if ((j != i && hits(IconSquare(items[j].at))) || (j < i && hits(boxes[j]))) {
                    return true;
                }
            }
            return false;
        };
        for (size_t i = 0; i < items.size(); ++i) {
            for (const Side side : LabelSides(orientation)) {
                const PixelRect box = LabelBox(items[i].at, items[i].text, side);
                if (side == sides[i]) {
                    EXPECT_FALSE(blocked(i, box)) << "station " << i;
                    break;
                }
                EXPECT_TRUE(blocked(i, box))
                    << "station " << i << " skipped side " << static_cast<int>(side);
            }
            for (size_t j = i + 1; j < items.size(); ++j) {
                EXPECT_FALSE(boxes[i].Intersects(boxes[j])) << i << " and " << j;
            }
        }
    }
}

// Placing one name again among the names kept around it.
TEST(ChooseLabelSide, NamesHeardLaterHoldTheirPlaceEarlierOnesGiveWay) {
    const PixelRect far{300, 250, 315, 265};
    const PixelRect nameInTheWay{120, 30, 160, 45};
    const struct {
        const char* name;
        std::vector<LabelNeighbour> neighbours;
        PixelRect bounds;
        Side side;
        std::vector<size_t> displaced;
    } cases[] = {
        {"Alone", {}, kPicture, Side::kAboveRight, {}},
        {"NameHeardLaterInTheWay", {{far, nameInTheWay, true}}, kPicture, Side::kAboveLeft, {}},
        {"NameHeardEarlierGivesWay",
         {{far, nameInTheWay, false}},
         kPicture,
         Side::kAboveRight,
         {0}},
        {"IconInTheWay", {{{110, 30, 125, 45}, {}, false}}, kPicture, Side::kAboveLeft, {}},
        // A station on the same spot: its icon is where the own one is.
        {"IconOnTheSameSpot", {{{92, 42, 107, 57}, {}, false}}, kPicture, Side::kAboveRight, {}},
        {"NoRoomDisplacesNothing",
         {{{0, 0, 399, 299}, {}, true}, {far, nameInTheWay, false}},
         kPicture,
         Side::kNone,
         {}},
        {"AtThePictureEdge", {{far, {}, false}}, {0, 0, 140, 299}, Side::kAboveLeft, {}},
        {"SecondOfTwoGivesWay",
         {{far, {300, 0, 320, 10}, false}, {far, nameInTheWay, false}},
         kPicture,
         Side::kAboveRight,
         {1}},
    };
    for (const auto& c : cases) {
        std::vector<size_t> displaced;
        EXPECT_EQ(
            ChooseLabelSide({100, 50}, {40, 12}, 0, kPicture, c.bounds, c.neighbours, displaced),
            c.side)
            << c.name;
        EXPECT_EQ(displaced, c.displaced) << c.name;
    }
}

// A whole layout is the same as placing the names one by one, each among the icons of all
// and the names of those before it: the two ways of laying out agree.
TEST(ChooseLabelSide, AgreesWithAWholeLayout) {
    std::mt19937 random(29);
    std::vector<Item> items;
    for (int i = 0; i < 120; ++i) {
        items.push_back({{static_cast<int>(random() % 400), static_cast<int>(random() % 300)},
                         {6 + static_cast<int>(random() % 60), 12}});
    }
    const std::vector<Side> whole = Lay(items);
    std::vector<PixelRect> names(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        std::vector<LabelNeighbour> neighbours;
        for (size_t j = 0; j < items.size(); ++j) {
            if (j != i) {
                neighbours.push_back({IconSquare(items[j].at), names[j], j < i});
            }
        }
        std::vector<size_t> displaced;
        const Side side = ChooseLabelSide(items[i].at, items[i].text, 0, kPicture, kPicture,
                                          neighbours, displaced);
        EXPECT_EQ(side, whole[i]) << "station " << i;
        EXPECT_TRUE(displaced.empty()) << "station " << i;
        if (side != Side::kNone) {
            names[i] = LabelBox(items[i].at, items[i].text, side);
        }
    }
}

}  // namespace
}  // namespace vuzeve
