#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "map/mapgeometry.h"

namespace vuzeve {

// Where the stations lie on one map picture, in square cells of its natural pixels, so a
// repaint finds the stations of the exposed area without walking every station. Points are
// pixels of the picture at its natural size; a point on the right or bottom edge belongs to
// the last cell. Points off the picture are not held.
class StationGrid {
public:
    static constexpr int kDefaultCellSize = 64;
    // Large pictures get larger cells so the cell table stays small.
    static constexpr int64_t kMaximumCells = 1 << 18;

    StationGrid() = default;
    explicit StationGrid(PixelSize natural, int cellSize = kDefaultCellSize);

    PixelSize Natural() const { return m_natural; }
    int CellSize() const { return m_cellSize; }
    size_t Count() const { return m_slots.size(); }
    bool Has(int32_t id) const { return m_slots.count(id) != 0; }

    // Places `id` at `point` (moving it when it is already held). A point off the picture
    // removes it; returns whether it is held now.
    bool Place(int32_t id, PixelPoint point);
    void Remove(int32_t id);
    void Clear();

    // Appends the id of every station whose point lies in the rectangle (natural pixels,
    // edges included). Ids come cell by cell, in no particular order.
    void Query(int left, int top, int right, int bottom, std::vector<int32_t>& out) const;

private:
    struct Slot {
        uint32_t cell = 0;
        uint32_t index = 0;  // position in the cell's list
    };
    struct Item {
        int32_t id = 0;
        PixelPoint point;
    };

    bool Inside(PixelPoint point) const;
    uint32_t CellOf(PixelPoint point) const;
    void Unlink(const Slot& slot);

    PixelSize m_natural;
    int m_cellSize = kDefaultCellSize;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::vector<Item>> m_cells;
    std::unordered_map<int32_t, Slot> m_slots;
};

}  // namespace vuzeve
