#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vuzeve {

// The column widths of a list as the settings keep them (section "ListCtrls", key = the
// list's control id in decimal): little-endian signed 32-bit words, the column count, then
// one width per column.
std::vector<uint8_t> SerialiseColumnWidths(const std::vector<int32_t>& widths);
// The stored widths when the value is complete and holds exactly `columnCount` columns;
// nothing otherwise (the list then keeps its own widths).
std::optional<std::vector<int32_t>> ParseColumnWidths(std::span<const uint8_t> bytes,
                                                      size_t columnCount);

}  // namespace vuzeve
