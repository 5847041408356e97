// The operator's objects at a size no operator reaches: loading MyObjects.dat of 10,000
// objects at start, and the one-minute tick over them when none is due.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "aprs/objectlist.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "base/transmitter.h"
#include "benchfolder.h"
#include "engine/radioporttable.h"

namespace {

using namespace vuzeve;

class CountingTransmitter : public Transmitter {
public:
    bool IsConnected() const override { return true; }
    void SendPacketUn(std::string_view, std::string_view, std::string_view, std::string_view,
                      int) override {
        ++sent;
    }
    long sent = 0;
};

struct Objects {
    BenchFolder folder{"bench-objects"};
    MemoryProfile profile;
    SystemClock clock;
    CountingTransmitter transmitter;
    RadioPortTable ports;
    ObjectList list{profile, clock, transmitter, ports, folder.Path()};
};

// `count` objects with names, comments, positions and symbols of their own, each with an
// interval of 10 to 69 minutes.
void Fill(Objects& objects, size_t count) {
    objects.ports.Parse("2;Port1;Port2;");
    objects.list.Load();
    for (size_t i = 0; i < count; ++i) {
        MyObject* object = objects.list.New();
        object->SetName("OBJ" + std::to_string(i));
        object->SetBeacon("Meeting point of group " + std::to_string(i));
        object->SetPosition(40.0 + static_cast<double>(i % 1000) / 1000.0,
                            22.0 + static_cast<double>(i / 1000) / 100.0);
        object->SetSymbolIndex(static_cast<int>(i % 188));
        object->interval = 10 + static_cast<int32_t>(i % 60);
        object->countdown = object->interval;
    }
}

void BM_ObjectsLoad(benchmark::State& state) {
    Objects objects;
    Fill(objects, static_cast<size_t>(state.range(0)));
    if (!objects.list.Save()) {
        state.SkipWithError("save failed");
        return;
    }
    size_t loaded = 0;
    for (auto _ : state) {
        ObjectList list(objects.profile, objects.clock, objects.transmitter, objects.ports,
                        objects.folder.Path());
        loaded = list.Load();
        state.PauseTiming();
        list.Clear();  // not part of loading
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(loaded);
    state.counters["fileMB"] =
        static_cast<double>(std::filesystem::file_size(objects.list.ObjectsFile())) / 1e6;
}
BENCHMARK(BM_ObjectsLoad)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ObjectsSave(benchmark::State& state) {
    Objects objects;
    Fill(objects, static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        if (!objects.list.Save()) {
            state.SkipWithError("save failed");
        }
    }
    state.counters["objects"] = static_cast<double>(objects.list.Count());
}
BENCHMARK(BM_ObjectsSave)->Arg(10000)->Unit(benchmark::kMillisecond);

// A tick at which no object is due: every countdown moves by one, nothing is sent. The
// countdowns are put back between ticks so none ever reaches 0.
void BM_ObjectsTickNoneDue(benchmark::State& state) {
    Objects objects;
    Fill(objects, static_cast<size_t>(state.range(0)));
    int ticks = 0;
    for (auto _ : state) {
        objects.list.Tick();
        if (++ticks == 9) {
            state.PauseTiming();
            for (size_t i = 0; i < objects.list.Count(); ++i) {
                objects.list.At(i)->countdown = objects.list.At(i)->interval;
            }
            ticks = 0;
            state.ResumeTiming();
        }
    }
    if (objects.transmitter.sent != 0) {
        state.SkipWithError("an object was due");
    }
    state.counters["objects"] = static_cast<double>(objects.list.Count());
}
BENCHMARK(BM_ObjectsTickNoneDue)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
