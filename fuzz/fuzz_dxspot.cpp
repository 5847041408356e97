// DX spot lines from the air: the parser's field limits, and a store fed the same line from
// two relays keeps one spot that survives its file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/clock.h"
#include "base/memoryprofile.h"
#include "views/dxclusterfile.h"
#include "views/dxspot.h"
#include "views/dxspotstore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuzeve;
    const std::string_view info(reinterpret_cast<const char*>(data), size);

    if (const std::optional<DxSpot> spot = ParseDxSpot(info, "SOURCE-CALL-TOO-LONG")) {
        if (spot->heardBy.size() > DxSpot::kMaxHeardBy ||
            spot->dxStation.size() > DxSpot::kMaxDxStation ||
            spot->spotter.size() > DxSpot::kMaxSpotter ||
            spot->frequency.size() > DxSpot::kMaxFrequency ||
            spot->comment.size() > DxSpot::kMaxComment ||
            spot->spotTime.size() > DxSpot::kMaxSpotTime || spot->dxStation.empty() ||
            spot->frequency.empty()) {
            std::abort();
        }
        // Nothing from beyond the line's end or its first zero.
        const size_t end = info.find_first_of(std::string_view("\0\r\n", 3));
        const size_t field = end == std::string_view::npos ? info.size() : end;
        if ((field <= DxSpot::kCommentOffset && !spot->comment.empty()) ||
            (field < DxSpot::kTimeOffset + 4 && !spot->spotTime.empty())) {
            std::abort();
        }
    }

    MemoryProfile profile;
    ManualClock clock;
    DxSpotStore store(profile, clock, {});
    const bool first = store.AddSpot(info, "DIGI1").has_value();
    const bool second = store.AddSpot(info, "DIGI2").has_value();
    if (second || store.Count() != (first ? 1u : 0u)) {
        std::abort();
    }
    if (DxClusterFile::Parse(DxClusterFile::Serialize(store.Spots())) != store.Spots()) {
        std::abort();
    }
    return 0;
}
