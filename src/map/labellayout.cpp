/*
 * Works out where station names stand around their 16-pixel icons. LabelBox gives the box for each
 * of eight sides and LabelSides the order they are tried. Both a whole layout (Run) and a partial
 * relayout (ChooseLabelSide) take the first side that fits. Run records icons and placed names in
 * a coverage mask over the area, so later stations see earlier ones; ChooseLabelSide instead tests
 * the box against the neighbours' rectangles it is given.
 */
#include "map/labellayout.h"

#include <algorithm>
#include <array>

namespace vuzeve {

namespace {

constexpr int kHalfIcon = 8;

constexpr std::array kAboveRightFirst = {
    LabelSide::kAboveRight, LabelSide::kBesideRight, LabelSide::kAboveLeft, LabelSide::kBesideLeft,
    LabelSide::kBelowRight, LabelSide::kBelowLeft,   LabelSide::kAbove,     LabelSide::kBelow,
};
constexpr std::array kBesideRightFirst = {
    LabelSide::kBesideRight, LabelSide::kAboveRight, LabelSide::kBelowRight, LabelSide::kBesideLeft,
    LabelSide::kAboveLeft,   LabelSide::kBelowLeft,  LabelSide::kAbove,      LabelSide::kBelow,
};

// Mirrors a box about the icon's middle column (x - 0.5) or middle row (y - 0.5).
PixelRect MirrorX(PixelRect box, int x) {
    // Example with x = 100: columns 106..129 become 70..93, each edge keeping its distance from
    // 99.5.
    return {2 * x - 1 - box.right, box.top, 2 * x - 1 - box.left, box.bottom};
}
PixelRect MirrorY(PixelRect box, int y) {
    return {box.left, 2 * y - 1 - box.bottom, box.right, 2 * y - 1 - box.top};
}

}  // namespace

PixelRect IconSquare(PixelPoint at) {
    return {at.x - kHalfIcon, at.y - kHalfIcon, at.x + kHalfIcon - 1, at.y + kHalfIcon - 1};
}

PixelRect LabelBox(PixelPoint at, PixelSize text, LabelSide side) {
    const int x = at.x;
    const int y = at.y;
    const int width = std::max(0, text.width) + 4;
    const int height = std::max(0, text.height) + 4;
    // The orientations' places: the text starts 16 (above) or 18 (beside) pixels right of the
    // icon's left edge, its bottom at the icon's top or its top level with the icon's top.
    const PixelRect aboveRight{x + 6, y - 6 - height, x + 5 + width, y - 7};
    // The beside box's top is 2 pixels above the icon's top (y - 8), so the text inside it, after
    // its 2-pixel margin, is level with the icon's top.
    const PixelRect besideRight{x + 8, y - 10, x + 7 + width, y - 11 + height};
    const int centredLeft = x - width / 2;
    // Centred on x, with one blank row (y - 9) between the box's bottom (y - 10) and the icon's
    // top (y - 8); MirrorY keeps that gap below.
    const PixelRect above{centredLeft, y - kHalfIcon - 1 - height, centredLeft + width - 1,
                          y - kHalfIcon - 2};
    switch (side) {
        case LabelSide::kAboveRight:
            return aboveRight;
        case LabelSide::kBesideRight:
            return besideRight;
        case LabelSide::kAboveLeft:
            return MirrorX(aboveRight, x);
        case LabelSide::kBesideLeft:
            return MirrorX(besideRight, x);
        case LabelSide::kBelowRight:
            return MirrorY(aboveRight, y);
        case LabelSide::kBelowLeft:
            return MirrorY(MirrorX(aboveRight, x), y);
        case LabelSide::kAbove:
            return above;
        case LabelSide::kBelow:
            return MirrorY(above, y);
        case LabelSide::kNone:
            break;
    }
    return {};
}

std::span<const LabelSide> LabelSides(int orientation) {
    if (orientation == 1) {
        return kBesideRightFirst;
    }
    return kAboveRightFirst;
}

bool CoversBeyond(const PixelRect& box, const PixelRect& obstacle, const PixelRect& own) {
    // Intersection of the two rectangles; when they do not meet it is empty and the result is
    // false. Overlap that lies wholly inside the own icon is forgiven.
    const PixelRect overlap{std::max(box.left, obstacle.left), std::max(box.top, obstacle.top),
                            std::min(box.right, obstacle.right),
                            std::min(box.bottom, obstacle.bottom)};
    return !overlap.IsEmpty() && !own.Contains(overlap);
}

LabelSide ChooseLabelSide(PixelPoint at, PixelSize text, int orientation, PixelRect area,
                          PixelRect bounds, std::span<const LabelNeighbour> neighbours,
                          std::vector<size_t>& displaced) {
    const PixelRect own = IconSquare(at);
    for (const LabelSide side : LabelSides(orientation)) {
        const PixelRect box = LabelBox(at, text, side);
        if (!area.Contains(box) || !bounds.Contains(box)) {
            continue;
        }
        // Any icon blocks, and so does the name of a station heard later, because in a whole
        // layout that name is placed before this one.
        const bool blocked =
            std::any_of(neighbours.begin(), neighbours.end(), [&](const LabelNeighbour& n) {
                return CoversBeyond(box, n.icon, own) ||
                       (n.heardLater && CoversBeyond(box, n.name, own));
            });
        if (blocked) {
            continue;
        }
        // Indexes are recorded only once a side is taken, each at most once per call; entries
        // already in `displaced` are kept.
        for (size_t i = 0; i < neighbours.size(); ++i) {
            if (!neighbours[i].heardLater && CoversBeyond(box, neighbours[i].name, own)) {
                displaced.push_back(i);
            }
        }
        return side;
    }
    return LabelSide::kNone;
}

bool LabelLayout::IsClear(const PixelRect& box) const {
    // Empty boxes count as clear, so the strips that IsFree cuts around the own icon may be empty
    // without failing.
    return box.IsEmpty() || m_mask.IsClear(box.left, box.top, box.right, box.bottom);
}

bool LabelLayout::IsFree(const PixelRect& box, const PixelRect& ownIcon) const {
    // The own icon is covered in the mask like every other, so without cutting it out the
    // above-right box, which reaches 2 pixels into it, would never be free.
    if (!box.Intersects(ownIcon)) {
        return IsClear(box);
    }
    // The box without the own icon: the rows above and below it, and beside it the columns
    // left and right of it.
    const int top = std::max(box.top, ownIcon.top);
    const int bottom = std::min(box.bottom, ownIcon.bottom);
    return IsClear({box.left, box.top, box.right, ownIcon.top - 1}) &&
           IsClear({box.left, ownIcon.bottom + 1, box.right, box.bottom}) &&
           IsClear({box.left, top, ownIcon.left - 1, bottom}) &&
           IsClear({ownIcon.right + 1, top, box.right, bottom});
}

const std::vector<LabelSide>& LabelLayout::Run(PixelRect area, PixelRect bounds, int orientation,
                                               std::span<const Item> items) {
    m_sides.assign(items.size(), LabelSide::kNone);
    if (area.IsEmpty() || items.empty()) {
        return m_sides;
    }
    // Every icon is covered before any name is placed, so a name also avoids the icons of stations
    // later in the list.
    m_mask.Reset(area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1);
    for (const Item& item : items) {
        const PixelRect icon = IconSquare(item.at);
        m_mask.Cover(icon.left, icon.top, icon.right, icon.bottom);
    }
    const std::span<const LabelSide> sides = LabelSides(orientation);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const PixelRect icon = IconSquare(item.at);
        for (const LabelSide side : sides) {
            const PixelRect box = LabelBox(item.at, item.text, side);
            if (!area.Contains(box) || !bounds.Contains(box) || !IsFree(box, icon)) {
                continue;
            }
            // Covering the placed box makes it an obstacle for every later item, so earlier items
            // win any contested place.
            m_mask.Cover(box.left, box.top, box.right, box.bottom);
            m_sides[i] = side;
            break;
        }
    }
    // Smaller masks stay allocated for the next run; the returned vector is a member and is
    // overwritten by the next Run.
    if (m_mask.Bytes() > kKeptMaskBytes) {
        m_mask.Release();
    }
    return m_sides;
}

}  // namespace vuzeve
