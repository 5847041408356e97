// Monitor texts as the packet monitor cuts and colours them: anything the air brings.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "views/monitortextrules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    // The first byte chooses how much of the rest is the own call.
    const size_t callLength = size == 0 ? 0 : data[0] % 12;
    const std::string_view rest = all.substr(size == 0 ? 0 : 1);
    const std::string_view ownCall = rest.substr(0, callLength);
    const auto pieces = vuzeve::SplitMonitorText(rest, ownCall);
    size_t total = 0;
    for (const auto& piece : pieces) {
        if (piece.text.empty() || piece.text.find('\r') != std::string::npos) {
            __builtin_trap();
        }
        total += piece.text.size();
    }
    // Normalising never makes a text longer; the first piece gains at most its LF.
    if (pieces.size() > 2 || total > rest.size() + 1) {
        __builtin_trap();
    }
    return 0;
}
