// Stored binary settings of the lists and the monitor: column widths and the font.
#include <cstddef>
#include <cstdint>
#include <span>

#include "widgets/columnwidths.h"
#include "widgets/logfont.h"

// The same bytes are tried as 0, 3, 6 and 8 columns; any parse that succeeds must give exactly
// that many widths and survive a serialise-and-parse round trip unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    for (size_t columns : {size_t{0}, size_t{3}, size_t{6}, size_t{8}}) {
        if (const auto widths = vuzeve::ParseColumnWidths(bytes, columns)) {
            if (widths->size() != columns ||
                vuzeve::ParseColumnWidths(vuzeve::SerialiseColumnWidths(*widths), columns) !=
                    widths) {
                __builtin_trap();
            }
        }
    }
    // A parsed font must serialise to exactly kSize bytes, and parsing those bytes again must give
    // the same serialised form.
    if (const auto font = vuzeve::LogFont::Parse(bytes)) {
        const auto again = vuzeve::LogFont::Parse(font->Serialise());
        if (!again || font->Serialise().size() != vuzeve::LogFont::kSize ||
            again->Serialise() != font->Serialise()) {
            __builtin_trap();
        }
    }
    return 0;
}
