// Monitor texts as the engine or the gateway hand them over, through the station database:
// the input is split at zero bytes into frames; every eighth frame the database is saved,
// loaded into a second one and expired. The indexes must agree with the list throughout, and a
// frame the decoder rejects must leave every record as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "aprs/stationdatabase.h"
#include "aprs/stationlistener.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "fuzzdatafolder.h"

namespace {

// Stations (no owner) are found by call only, objects by name and owner only.
void Check(const vuzeve::StationDatabase& db) {
    size_t count = 0;
    for (const vuzeve::Station& station : db) {
        ++count;
        const bool object = !station.Owner().empty();
        const vuzeve::Station* byCall = db.FindByCall(station.Call());
        const vuzeve::Station* byObject = db.FindObject(station.Call(), station.Owner());
        const vuzeve::Station* found = object ? byObject : byCall;
        if (!found || found->Call() != station.Call() || found->Owner() != station.Owner() ||
            (byCall && !byCall->Owner().empty()) || (byObject && byObject->Owner().empty()) ||
            db.FindById(station.Id()) != &station) {
            std::abort();
        }
        if (object && station.type != vuzeve::kObject) {
            std::abort();  // only the object decoder gives a record an owner
        }
    }
    if (count != db.Count()) {
        std::abort();
    }
}

// Counts what the database tells.
class Counter : public vuzeve::StationListener {
public:
    void OnStationAdded(int32_t) override { ++events; }
    void OnStationUpdated(int32_t) override { ++events; }
    void OnStationRemoved(int32_t) override { ++events; }
    void OnStationsCleared() override { ++events; }
    void OnStationMovedToTop(int32_t) override { ++events; }
    int events = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuzeve;
    MemoryProfile profile;
    ManualClock clock;
    const FuzzDataFolder folder("process");
    StationDatabase db(profile, clock, folder.Path());
    Counter counter;
    db.AddListener(&counter);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    int frames = 0;
    while (!rest.empty()) {
        const size_t end = rest.find('\0');
        const std::string_view text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        FrameKind kind = FrameKind::kIgnored;
        const size_t before = db.Count();
        counter.events = 0;
        Station* station = db.Process(text, &kind);
        if ((kind == FrameKind::kRejected || kind == FrameKind::kIgnored) &&
            (station || counter.events != 0 || db.Count() != before)) {
            std::abort();  // a frame not decoded changes nothing
        }
        if (station) {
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
