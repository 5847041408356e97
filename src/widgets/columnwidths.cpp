/*
 * Writes a list's column widths as a count followed by one word per width. Reads them back only
 * when the count equals the list's columns and every width is present.
 */
#include "widgets/columnwidths.h"

#include "base/binaryio.h"

namespace vuzeve {

std::vector<uint8_t> SerialiseColumnWidths(const std::vector<int32_t>& widths) {
    std::vector<uint8_t> bytes;
    // One word for the count plus one per width, so three widths take 16 bytes.
    bytes.reserve(4 * (widths.size() + 1));
    ByteWriter out(bytes);
    out.PutI32(static_cast<int32_t>(widths.size()));
    for (int32_t width : widths) {
        out.PutI32(width);
    }
    return bytes;
}

std::optional<std::vector<int32_t>> ParseColumnWidths(std::span<const uint8_t> bytes,
                                                      size_t columnCount) {
    ByteReader in(bytes);
    const int32_t count = in.GetI32();
    if (!in.Ok() || count < 0 || static_cast<size_t>(count) != columnCount ||
        in.Remaining() < 4 * columnCount) {
        return std::nullopt;
    }
    std::vector<int32_t> widths;
    widths.reserve(columnCount);
    for (size_t i = 0; i < columnCount; ++i) {
        widths.push_back(in.GetI32());
    }
    return widths;
}

}  // namespace vuzeve
