// The station layer's names: laying them out around the view, and placing the names of the
// stations that frames changed again among the others.
#include <algorithm>

#include "aprs/station.h"
#include "map/stationlayer.h"

namespace vuzeve {

QRegion StationLayer::LayOut(const QRect& visible, const QRect& exposed, QSize displayed) {
    if (displayed.isEmpty() || m_natural.isEmpty() || m_style.labelType == LabelStyle::kIconOnly) {
        return {};
    }
    const QRect picture(QPoint(0, 0), displayed);
    // Around the view, room for the stations whose names may reach into it; a new layout
    // takes in half as much again and is snapped to a coarse grid, so that scrolling lays the
    // names out again only now and then.
    const QSize reach = Reach();
    const QRect seen = visible | exposed;
    const QRect wanted =
        seen.adjusted(-reach.width(), -reach.height(), reach.width(), reach.height())
            .intersected(picture);
    if (wanted.isEmpty()) {
        return {};
    }
    // The last layout is kept only while it was made for this same displayed size and its area
    // already covers everything wanted. Within that, up to kRepairLimit changed stations are
    // placed again one by one; more than that costs a whole layout of the same area instead.
    if (m_layoutValid && m_layoutDisplayed == displayed && m_layoutArea.contains(wanted)) {
        return m_changed.size() <= kRepairLimit ? Repair(displayed)
                                                : LayOutAll(m_layoutArea, displayed);
    }
    // A new area reaches one and a half times the reach around what is seen and is snapped outward
    // to 128-pixel blocks. For example, a left edge at 300 becomes 256 and a right edge at 700
    // becomes 767. Negative edges go to 0 on the low side.
    constexpr int kSnap = 128;
    const auto down = [](int value) { return value >= 0 ? value / kSnap * kSnap : 0; };
    const auto up = [](int value) { return (value / kSnap + 1) * kSnap - 1; };
    const QRect wider = seen.adjusted(-3 * reach.width() / 2, -3 * reach.height() / 2,
                                      3 * reach.width() / 2, 3 * reach.height() / 2);
    const QRect area = QRect(QPoint(down(wider.left()), down(wider.top())),
                             QPoint(up(wider.right()), up(wider.bottom())))
                           .intersected(picture);
    return LayOutAll(area, displayed);
}

QRegion StationLayer::LayOutAll(const QRect& area, QSize displayed) {
    // A whole layout places every changed station anew, so the pending repair list and its dirty
    // marks are dropped.
    for (const uint32_t slot : m_changed) {
        m_slots[slot].dirty = false;
    }
    m_changed.clear();
    m_repaired = 0;
    const uint32_t previousStamp = m_layoutStamp;
    // Boxes from a layout made at another displayed size are in other pixels. They are neither
    // compared nor reported as changed.
    const bool previousValid = m_layoutDisplayed == displayed;
    ++m_layoutStamp;
    m_queryIds.clear();
    QueryNear(area, displayed, m_queryIds);
    m_byHeard.clear();
    for (const int32_t key : m_queryIds) {
        // The grid holds slots rather than station ids, so each key indexes m_slots directly.
        const auto slot = static_cast<uint32_t>(key);
        if (ShapeDrawn(m_slots[slot].shape)) {
            m_byHeard.emplace_back(m_slots[slot].heard, slot);
        }
    }
    // The station heard last chooses first.
    std::sort(m_byHeard.begin(), m_byHeard.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    m_layoutItems.clear();
    m_layoutItems.reserve(m_byHeard.size());
    for (const auto& [heard, slot] : m_byHeard) {
        Entry& entry = m_slots[slot];
        const PixelPoint at = m_overlay.GeoToPixel(entry.shape.latitude, entry.shape.longitude,
                                                   displayed.width(), displayed.height());
        const QSize text = LabelSize(entry);
        m_layoutItems.push_back({at, {text.width(), text.height()}});
    }
    // The returned sides follow m_layoutItems, and so m_byHeard, index by index.
    const std::vector<LabelSide>& sides = m_labelLayout.Run(
        {area.left(), area.top(), area.right(), area.bottom()},
        {0, 0, displayed.width() - 1, displayed.height() - 1}, m_style.labelType, m_layoutItems);

    QRegion changed;
    // Swapping keeps both lists' room. The old list is still needed afterwards to find names this
    // layout no longer looks at.
    m_previousLayoutSlots.swap(m_layoutSlots);
    m_layoutSlots.clear();
    m_lastNamed = 0;
    for (size_t i = 0; i < m_byHeard.size(); ++i) {
        const uint32_t slot = m_byHeard[i].second;
        QRect box;
        if (sides[i] != LabelSide::kNone) {
            const PixelRect placed = LabelBox(m_layoutItems[i].at, m_layoutItems[i].text, sides[i]);
            box = QRect(QPoint(placed.left, placed.top), QPoint(placed.right, placed.bottom));
            ++m_lastNamed;
        }
        Spot& spot = m_spots[slot];
        // A previous box counts only if the last layout stamped this spot. Both the old box and
        // the new one go into the region, so the place a name left is repainted as well as the
        // place it came to.
        const QRect before =
            previousValid && spot.layoutStamp == previousStamp ? spot.labelBox : QRect();
        if (box != before) {
            changed += before;
            changed += box;
        }
        spot.labelBox = box;
        spot.layoutStamp = m_layoutStamp;
        m_layoutSlots.push_back(slot);
    }
    // Names of the last layout that this one did not look at are gone.
    for (const uint32_t slot : m_previousLayoutSlots) {
        Spot& spot = m_spots[slot];
        // Spots still carrying the previous stamp were not looked at this time. Slots whose entry
        // id is 0 are skipped.
        if (spot.layoutStamp == previousStamp && m_slots[slot].id != 0) {
            if (previousValid) {
                changed += spot.labelBox;
            }
            spot.labelBox = QRect();
        }
    }
    m_lastLaidOut = m_layoutSlots.size();
    m_layoutArea = area;
    m_layoutDisplayed = displayed;
    m_layoutValid = true;
    return changed;
}

std::vector<std::pair<int32_t, QRect>> StationLayer::LabelBoxes() const {
    std::vector<std::pair<int32_t, QRect>> boxes;
    for (const auto& [id, slot] : m_slotOf) {
        const Spot& spot = m_spots[slot];
        // Only spots stamped by the current layout count. Sorting by id makes the result
        // independent of the hash map's order.
        if (spot.layoutStamp == m_layoutStamp && !spot.labelBox.isNull()) {
            boxes.emplace_back(id, spot.labelBox);
        }
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return boxes;
}

namespace {

PixelRect ToPixelRect(const QRect& rect) {
    // A null QRect becomes a default PixelRect. nameOf and the box comparisons in Repair rely on
    // this to mean no name.
    return rect.isNull() ? PixelRect{}
                         : PixelRect{rect.left(), rect.top(), rect.right(), rect.bottom()};
}

}  // namespace

QRegion StationLayer::Repair(QSize displayed) {
    QRegion changed;
    if (m_changed.empty()) {
        return changed;
    }
    const PixelRect area = ToPixelRect(m_layoutArea);
    const PixelRect bounds{0, 0, displayed.width() - 1, displayed.height() - 1};
    // The spots' pixels must be those of the current displayed size before spot.at is read below.
    PlaceSpots(displayed);
    const auto nameOf = [&](const Spot& spot) {
        return spot.layoutStamp == m_layoutStamp ? ToPixelRect(spot.labelBox) : PixelRect{};
    };
    // Dropping a name stamps the spot with the current layout, so it counts as looked at and
    // nameless. Its old box is added to the region only if it was shown.
    const auto dropName = [&](Spot& spot) {
        if (spot.layoutStamp == m_layoutStamp && !spot.labelBox.isNull()) {
            changed += spot.labelBox;
        }
        spot.labelBox = QRect();
        spot.layoutStamp = m_layoutStamp;
    };
    // Newest first: a name is placed only after every newer one that waits.
    std::vector<std::pair<uint64_t, uint32_t>>& queue = m_repairQueue;
    queue.clear();
    ++m_queueStamp;
    // queue is a max-heap on (heard, slot), so the station heard last pops first, and the larger
    // slot wins a tie. queueStamp keeps a slot from being queued twice in one repair.
    const auto enqueue = [&](uint32_t slot) {
        Entry& entry = m_slots[slot];
        if (entry.queueStamp != m_queueStamp) {
            entry.queueStamp = m_queueStamp;
            queue.emplace_back(entry.heard, slot);
            std::push_heap(queue.begin(), queue.end());
        }
    };

    // The changed stations wait for their places; names their icons now lie on give way.
    std::vector<int32_t>& near = m_near;
    for (const uint32_t slot : m_changed) {
        Entry& entry = m_slots[slot];
        // A slot may be listed more than once. Its dirty flag is cleared on first handling, so
        // later listings are skipped.
        if (!entry.dirty) {
            continue;  // removed meanwhile, or listed twice
        }
        entry.dirty = false;
        Spot& spot = m_spots[slot];
        if (!spot.drawn) {
            dropName(spot);
            continue;
        }
        // Recording the slot lets the next whole layout find and clear this name if it no longer
        // looks at the station.
        m_layoutSlots.push_back(slot);
        enqueue(slot);
        const PixelRect icon = IconSquare(spot.at);
        near.clear();
        QueryNear(QRect(QPoint(icon.left, icon.top), QPoint(icon.right, icon.bottom)), displayed,
                  near);
        for (const int32_t key : near) {
            const auto other = static_cast<uint32_t>(key);
            Spot& neighbour = m_spots[other];
            // Most stations of a crowded area have no name: nothing of theirs to give way.
            const PixelRect name = nameOf(neighbour);
            // A neighbour whose current name fails the CoversBeyond test against the changed
            // station's icon loses its name. It then waits to be placed again.
            if (other != slot && !name.IsEmpty() && neighbour.drawn &&
                CoversBeyond(name, icon, IconSquare(neighbour.at))) {
                dropName(neighbour);
                enqueue(other);
            }
        }
    }
    m_changed.clear();

    // Every step places one name and may send only older ones back to wait: it ends. The
    // bound is a guard against a fault, not a limit that a real map reaches.
    size_t steps = 0;
    // For example, a queue of 4 after the first pass allows 16 × 20 = 320 steps. Going past this
    // falls back to a whole layout of the kept area, merged with what the repair already changed.
    const size_t maximumSteps = 16 * (queue.size() + 16);
    std::vector<LabelNeighbour>& neighbours = m_neighbours;
    std::vector<uint32_t>& neighbourSlots = m_neighbourSlots;
    std::vector<size_t>& displaced = m_displaced;
    while (!queue.empty()) {
        if (++steps > maximumSteps) {
            return changed.united(LayOutAll(m_layoutArea, displayed));
        }
        std::pop_heap(queue.begin(), queue.end());
        const uint32_t slot = queue.back().second;
        queue.pop_back();
        Entry& entry = m_slots[slot];
        Spot& spot = m_spots[slot];
        // Clearing the stamp lets a station that is pushed out again later in this repair be
        // queued once more.
        entry.queueStamp = 0;
        if (entry.id == 0 || !spot.drawn) {
            continue;
        }
        const PixelPoint at = spot.at;
        const QSize size = LabelSize(entry);
        const PixelSize text{size.width(), size.height()};
        // Everything that may reach into any of the name's places.
        PixelRect reach = IconSquare(at);
        // The reach covers the icon and the box on every side the label type allows. Any neighbour
        // that can be in the way of some choice falls inside it.
        for (const LabelSide side : LabelSides(m_style.labelType)) {
            const PixelRect box = LabelBox(at, text, side);
            reach = {std::min(reach.left, box.left), std::min(reach.top, box.top),
                     std::max(reach.right, box.right), std::max(reach.bottom, box.bottom)};
        }
        near.clear();
        QueryNear(QRect(QPoint(reach.left, reach.top), QPoint(reach.right, reach.bottom)),
                  displayed, near);
        neighbours.clear();
        neighbourSlots.clear();
        for (const int32_t key : near) {
            const auto other = static_cast<uint32_t>(key);
            const Spot& neighbour = m_spots[other];
            if (other == slot || !neighbour.drawn) {
                continue;
            }
            // Only an icon or a name that reaches into one of the places can be in the way.
            const PixelRect icon = IconSquare(neighbour.at);
            const PixelRect name = nameOf(neighbour);
            if (!icon.Intersects(reach) && !name.Intersects(reach)) {
                continue;
            }
            // The flag is true for a neighbour heard later than this station: its name holds.
            // Older names may be displaced, and they pop only after this one because the heap is
            // ordered by heard.
            neighbours.push_back({icon, name, m_slots[other].heard > entry.heard});
            neighbourSlots.push_back(other);
        }
        displaced.clear();
        const LabelSide side =
            ChooseLabelSide(at, text, m_style.labelType, area, bounds, neighbours, displaced);
        // Indices in displaced refer to neighbours; neighbourSlots maps them back to slots.
        for (const size_t index : displaced) {
            dropName(m_spots[neighbourSlots[index]]);
            enqueue(neighbourSlots[index]);
        }
        QRect box;
        if (side != LabelSide::kNone) {
            const PixelRect placed = LabelBox(at, text, side);
            box = QRect(QPoint(placed.left, placed.top), QPoint(placed.right, placed.bottom));
        }
        // The station's old box still stands if it was stamped by this layout. This covers a
        // changed station that kept its name until now.
        const QRect before = spot.layoutStamp == m_layoutStamp ? spot.labelBox : QRect();
        if (box != before) {
            changed += before;
            changed += box;
        }
        spot.labelBox = box;
        spot.layoutStamp = m_layoutStamp;
        ++m_repaired;
    }
    return changed;
}

}  // namespace vuzeve
