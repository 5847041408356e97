#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "map/coveragemask.h"
#include "map/mapgeometry.h"

namespace vuzeve {

// Where a station's name stands beside its icon.
enum class LabelSide : int8_t {
    kNone = -1,        // left out: no room for it
    kAboveRight = 0,   // right of the icon, its lower edge at the icon's top (orientation 0)
    kBesideRight = 1,  // right of the icon, level with its top (orientation 1)
    kAboveLeft,
    kBesideLeft,
    kBelowRight,
    kBelowLeft,
    kAbove,
    kBelow,
};

// The icon square of a station at pixel `at`: 16 x 16 pixels from (at - 8).
PixelRect IconSquare(PixelPoint at);
// The label box of a station at `at` whose name measures `text`: the text with 2 pixels all
// round, on `side` of the icon. The two sides right of the icon are the orientations' places
// (the box above reaches 2 pixels into the icon's corner, as it always has); the sides left
// and below mirror them, and the box straight above or below is centred on the icon.
PixelRect LabelBox(PixelPoint at, PixelSize text, LabelSide side);
// The sides tried for a label orientation (0 above right, 1 beside right), its own first,
// then the other right-hand one, then left, below, straight above and below.
std::span<const LabelSide> LabelSides(int orientation);

// A station near one whose name is being placed again: its icon, its name's box (empty when it
// has none) and whether it was heard later than the one being placed.
struct LabelNeighbour {
    PixelRect icon;
    PixelRect name;
    bool heardLater = false;
};

// The side a station's name takes when only it and the names around it are laid out again (a
// frame moved it or brought it): the first side of its orientation whose box lies within
// `bounds` and `area` and, beyond the station's own icon, lies on no icon and on no
// name of a station heard later. Names of stations heard earlier that lie in the way give
// way, as they do in a whole layout: their indexes in `neighbours` are added to `displaced`
// (nothing is added when no side is free).
LabelSide ChooseLabelSide(PixelPoint at, PixelSize text, int orientation, PixelRect area,
                          PixelRect bounds, std::span<const LabelNeighbour> neighbours,
                          std::vector<size_t>& displaced);
// Whether `box` lies on `obstacle` anywhere outside `own` (the icon of the box's station).
bool CoversBeyond(const PixelRect& box, const PixelRect& obstacle, const PixelRect& own);

// Places station names so that none overlaps another name or any station's icon: each
// station, in the order given (the one heard last first), takes the first side of its
// orientation where its box lies within `bounds` (the picture) and `area` and is free; a
// station with no free side goes without a name. Only what lies within `area` is seen, so the
// stations given must be all those whose icon may reach into it; names are placed only
// within it.
class LabelLayout {
public:
    struct Item {
        PixelPoint at;
        PixelSize text;
    };
    // Very large areas (printing a zoomed map) give their memory back after the run.
    static constexpr size_t kKeptMaskBytes = 4 * 1024 * 1024;

    // One side per item, in the items' order.
    const std::vector<LabelSide>& Run(PixelRect area, PixelRect bounds, int orientation,
                                      std::span<const Item> items);

private:
    // No icon or name in the box, except the station's own icon, which the box above it
    // reaches into.
    bool IsFree(const PixelRect& box, const PixelRect& ownIcon) const;
    bool IsClear(const PixelRect& box) const;

    CoverageMask m_mask;
    std::vector<LabelSide> m_sides;
};

}  // namespace vuzeve
