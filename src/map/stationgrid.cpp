/*
 * Keeps station points in a row-major table of square cells, plus a map from each id to its cell
 * and its position in that cell, so placing, moving and removing take constant time and a
 * rectangle query visits only the cells the rectangle overlaps. A cell's list has no order: a
 * removal fills the gap with the cell's last item and corrects that item's slot. The constructor
 * fixes the picture size and the cell size. A default-built grid, or one built with an empty size,
 * has no cells and holds nothing.
 */
#include "map/stationgrid.h"

#include <algorithm>

namespace vuzeve {

StationGrid::StationGrid(PixelSize natural, int cellSize) : m_natural(natural) {
    if (natural.IsEmpty()) {
        m_natural = {};
        return;
    }
    // A cell size below 1 becomes 1, so the divisions in CellOf and Query never divide by zero.
    m_cellSize = std::max(1, cellSize);
    auto cellsFor = [&](int size) {
        const int64_t columns = natural.width / size + 1;
        const int64_t rows = natural.height / size + 1;
        return columns * rows;
    };
    // The cell size doubles until the table fits, and counts are computed in 64 bits. For example,
    // 60000×60000 pixels at 64 needs 938×938 = 879844 cells, so the size becomes 128, giving
    // 469×469 = 219961 cells.
    while (cellsFor(m_cellSize) > kMaximumCells) {
        m_cellSize *= 2;
    }
    // One cell more than the picture needs: the right and bottom edges are on the picture.
    m_columns = natural.width / m_cellSize + 1;
    m_rows = natural.height / m_cellSize + 1;
    m_cells.resize(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows));
}

// Edges count as inside. With no cells nothing is inside, so Place on an empty grid only removes.
bool StationGrid::Inside(PixelPoint point) const {
    return !m_cells.empty() && point.x >= 0 && point.y >= 0 && point.x <= m_natural.width &&
           point.y <= m_natural.height;
}

uint32_t StationGrid::CellOf(PixelPoint point) const {
    const int column = point.x / m_cellSize;
    const int row = point.y / m_cellSize;
    return static_cast<uint32_t>(row * m_columns + column);
}

// Precondition: slot names a live item. The last item moves into the freed position and its slot
// index is rewritten, keeping removal O(1).
void StationGrid::Unlink(const Slot& slot) {
    std::vector<Item>& items = m_cells[slot.cell];
    if (slot.index + 1 != items.size()) {
        items[slot.index] = items.back();
        m_slots[items[slot.index].id].index = slot.index;
    }
    items.pop_back();
}

bool StationGrid::Place(int32_t id, PixelPoint point) {
    auto found = m_slots.find(id);
    if (!Inside(point)) {
        if (found != m_slots.end()) {
            Unlink(found->second);
            m_slots.erase(found);
        }
        return false;
    }
    const uint32_t cell = CellOf(point);
    if (found != m_slots.end()) {
        Slot& slot = found->second;
        // Within the same cell only the point changes, and the slot stays valid.
        if (slot.cell == cell) {
            m_cells[cell][slot.index].point = point;
            return true;
        }
        // A copy is taken because Unlink rewrites another entry of m_slots while it reads the slot
        // it is given.
        const Slot old = slot;
        Unlink(old);
    }
    std::vector<Item>& items = m_cells[cell];
    // The new item goes to the end of the cell's list, so its index is the list size before the
    // push.
    m_slots[id] = Slot{cell, static_cast<uint32_t>(items.size())};
    items.push_back(Item{id, point});
    return true;
}

void StationGrid::Remove(int32_t id) {
    auto found = m_slots.find(id);
    if (found == m_slots.end()) {
        return;
    }
    const Slot slot = found->second;
    Unlink(slot);
    // The slot is copied before Unlink and the entry is erased only afterwards, so Unlink never
    // reads an erased map entry.
    m_slots.erase(id);
}

// The cell table keeps its size; only the lists and the id map are emptied.
void StationGrid::Clear() {
    for (std::vector<Item>& items : m_cells) {
        items.clear();
    }
    m_slots.clear();
}

void StationGrid::Query(int left, int top, int right, int bottom, std::vector<int32_t>& out) const {
    if (m_cells.empty()) {
        return;
    }
    // The rectangle is clamped to the picture. When it is inverted, or lies wholly off the
    // picture, nothing is appended.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_natural.width);
    bottom = std::min(bottom, m_natural.height);
    if (left > right || top > bottom) {
        return;
    }
    const int firstColumn = left / m_cellSize;
    const int lastColumn = right / m_cellSize;
    const int firstRow = top / m_cellSize;
    const int lastRow = bottom / m_cellSize;
    for (int row = firstRow; row <= lastRow; ++row) {
        // With a cell size of 64 and a rectangle from 10 to 300, columns 0..4 are visited. Only
        // columns 1 to 3 in rows strictly between the first and last lie wholly inside, since
        // their points span 64..255.
        const bool rowInside = row > firstRow && row < lastRow;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const std::vector<Item>& items = m_cells[static_cast<size_t>(row * m_columns + column)];
            // Cells wholly inside the rectangle need no test per point.
            if (rowInside && column > firstColumn && column < lastColumn) {
                for (const Item& item : items) {
                    out.push_back(item.id);
                }
                continue;
            }
            for (const Item& item : items) {
                if (item.point.x >= left && item.point.x <= right && item.point.y >= top &&
                    item.point.y <= bottom) {
                    out.push_back(item.id);
                }
            }
        }
    }
}

}  // namespace vuzeve
