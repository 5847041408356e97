// Stations.dat as found on disk: loaded, saved again, and loaded once more; the second load
// must give back every record the first one kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "aprs/stationdatabase.h"
#include "base/binaryio.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "fuzzdatafolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuzeve;
    const FuzzDataFolder dataFolder("stationsfile");
    const std::filesystem::path& folder = dataFolder.Path();
    MemoryProfile profile;
    // Far ahead of any stored time would expire everything: stand at the stored times.
    profile.WriteInt("SETTINGS", "EXPIRETIME", 2000000000);
    ManualClock clock({2026, 1, 0, 4, 12, 0, 0, 0});
    StationDatabase db(profile, clock, folder);
    if (!WriteFileAtomically(db.StationsFile(), std::span<const uint8_t>(data, size))) {
        return 0;
    }
    const size_t loaded = db.Load();
    if (loaded != db.Count()) {
        std::abort();
    }
    std::filesystem::remove(db.StationsFile());
    if (!db.Save()) {
        std::abort();
    }
    StationDatabase again(profile, clock, folder);
    if (loaded > 0 && again.Load() != db.Count()) {
        std::abort();
    }
    return 0;
}
