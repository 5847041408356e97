// The engine's port information text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/radioporttable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuzeve::RadioPortTable table;
    table.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // The count must lie in 0 to kCapacity, and there may be no more names than the count.
    if (table.Count() < 0 || table.Count() > vuzeve::RadioPortTable::kCapacity ||
        static_cast<int>(table.Names().size()) > table.Count()) {
        __builtin_trap();
    }
    // Name is called one index below and one above the valid range as well as on each valid index.
    for (int i = -1; i <= table.Count(); ++i) {
        (void)table.Name(i);
    }
    return 0;
}
