// "Data/DxCluster.dat" from arbitrary bytes: the reader, a write-back that reads the same, and
// the store's Load followed by new spots and expiry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>

#include "base/clock.h"
#include "base/memoryprofile.h"
#include "fuzzdatafolder.h"
#include "views/dxclusterfile.h"
#include "views/dxspotstore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuzeve;
    const std::span<const uint8_t> bytes(data, size);
    const std::vector<DxSpot> spots = DxClusterFile::Parse(bytes);
    const size_t whole = size < DxClusterFile::kHeaderSize
                             ? 0
                             : (size - DxClusterFile::kHeaderSize) / DxClusterFile::kRecordSize;
    if (spots.size() > whole) {
        std::abort();
    }
    if (DxClusterFile::Parse(DxClusterFile::Serialize(spots)) != spots) {
        std::abort();
    }

    static FuzzDataFolder folder("dxclusterfile");
    const std::filesystem::path file = folder.Path() / "DxCluster.dat";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    MemoryProfile profile;
    // Stored times may lie anywhere; a clock in the middle keeps some spots and drops others.
    ManualClock clock(SystemTime{2026, 1, 0, 4, 12, 0, 0, 0});
    DxSpotStore store(profile, clock, file);
    if (store.Count() > spots.size()) {
        std::abort();
    }
    store.AddSpot("DX de N0CALL:  14025.0  JA1ABC", "DIGI1");
    const size_t before = store.Count();
    clock.AdvanceSeconds(int64_t{1} << 32);
    if (store.Expire() > before || store.Count() > before) {
        std::abort();
    }
    return 0;
}
