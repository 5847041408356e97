// The update server's descriptor "vuzeve.ver".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "update/updatedescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto descriptor = vuzeve::UpdateDescriptor::Parse(text, &error);
    if (!descriptor) {
        if (error.empty()) {
            __builtin_trap();  // every refusal says why
        }
        return 0;
    }
    // Whatever was accepted is a package that stays inside "updates", of a real size.
    if (!vuzeve::IsSafePackageFileName(descriptor->path) || descriptor->size < 1 ||
        descriptor->major < 0 || descriptor->minor < 0 ||
        !(descriptor->sha256.empty() || descriptor->sha256.size() == 64)) {
        __builtin_trap();
    }
    (void)descriptor->IsNewerThan(vuzeve::ProgramVersion{2026, 1101});
    return 0;
}
