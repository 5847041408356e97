// Monitor texts as the engine or the gateway hand them over, through the station database:
// the input is split at zero bytes into frames; every eighth frame the database is saved,
// loaded into a second one and expired. The indexes must agree with the list throughout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/clock.h"
#include "app/memoryprofile.h"
#include "aprs/stationdatabase.h"
#include "fuzzdatafolder.h"

namespace {

void Check(const vuzeve::StationDatabase& db) {
    size_t count = 0;
    for (const vuzeve::Station& station : db) {
        ++count;
        const vuzeve::Station* byCall = db.FindByCall(station.Call());
        const vuzeve::Station* byObject = db.FindObject(station.Call(), station.Owner());
        if (!byCall || byCall->Call() != station.Call() || !byObject ||
            db.FindById(station.Id()) != &station) {
            std::abort();
        }
    }
    if (count != db.Count()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuzeve;
    MemoryProfile profile;
    ManualClock clock;
    const FuzzDataFolder folder("process");
    StationDatabase db(profile, clock, folder.Path());
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    int frames = 0;
    while (!rest.empty()) {
        const size_t end = rest.find('\0');
        const std::string_view text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        FrameKind kind = FrameKind::kIgnored;
        if (Station* station = db.Process(text, &kind)) {
            if (db.FindById(station->Id()) != station) {
                std::abort();
            }
            std::string summary;
            station->Describe(summary, 10.0, 20.0, profile);
        }
        if (++frames % 8 == 0) {
            clock.AdvanceSeconds(3600);
            if (!db.Save()) {
                std::abort();
            }
            StationDatabase loaded(profile, clock, folder.Path());
            loaded.Load();
            Check(loaded);
            db.Expire();
            if (Station* first = db.First()) {
                db.BringToTop(first);
            }
        }
        Check(db);
    }
    return 0;
}
