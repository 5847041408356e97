// MyObjects.dat as found on disk: loaded, every object's report built, saved again and loaded
// once more; the second load must give back every object the first one read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "aprs/objectlist.h"
#include "base/binaryio.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "base/transmitter.h"
#include "engine/radioporttable.h"
#include "fuzzdatafolder.h"

namespace {

class NullTransmitter : public vuzeve::Transmitter {
public:
    bool IsConnected() const override { return true; }
    void SendPacketUn(std::string_view data, std::string_view, std::string_view, std::string_view,
                      int) override {
        if (data.empty() || data.front() != ';') {
            std::abort();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuzeve;
    const FuzzDataFolder dataFolder("myobjectsfile");
    const std::filesystem::path& folder = dataFolder.Path();
    MemoryProfile profile;
    profile.WriteText("SETTINGS", "MYCALL", "N0CALL-1");
    // The process's own zone: stored stamps of any value go through the local-to-UTC step.
    SystemClock clock;
    NullTransmitter transmitter;
    RadioPortTable ports;
    ports.Parse("1;Port1;");
    ObjectList list(profile, clock, transmitter, ports, folder);
    if (!WriteFileAtomically(list.ObjectsFile(), std::span<const uint8_t>(data, size))) {
        return 0;
    }
    const size_t loaded = list.Load();
    if (loaded != list.Count()) {
        std::abort();
    }
    for (size_t i = 0; i < list.Count(); ++i) {
        list.Transmit(*list.At(i));
    }
    list.Tick();
    std::filesystem::remove(list.ObjectsFile());
    if (!list.Save()) {
        std::abort();
    }
    ObjectList again(profile, clock, transmitter, ports, folder);
    if (again.Load() != loaded) {
        std::abort();
    }
    return 0;
}
