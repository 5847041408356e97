// The station database under the internet feed: real APRS-IS lines, converted as the gateway
// converts them, from many different calls, through Process; the memory a station costs; and
// saving and loading Stations.dat at full size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "aprs/monitorframe.h"
#include "aprs/stationdatabase.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "benchfolder.h"
#include "gateway/gatewayline.h"

namespace {

using namespace vuzeve;

// The capture's lines that the gateway would pass on, cut into source and the rest.
struct Line {
    std::string source;
    std::string rest;  // ">DEST,PATH:INFO"
};

const std::vector<Line>& CaptureLines() {
    static const std::vector<Line> lines = [] {
        std::vector<Line> out;
        std::ifstream in(std::string(VUZEVE_DATA_DIR) + "/traffic/aprs-is-sample.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (ConvertGatewayLine(line, 12, 0, 0)) {
                const size_t gt = line.find('>');
                out.push_back({line.substr(0, gt), line.substr(gt)});
            }
        }
        return out;
    }();
    return lines;
}

// The monitor text of station k: line k % lines of the capture, from a call of its own.
std::string MonitorText(size_t k) {
    const std::vector<Line>& lines = CaptureLines();
    const Line& line = lines[k % lines.size()];
    char call[16];
    std::snprintf(call, sizeof call, "V%zX", k);
    return *ConvertGatewayLine(call + line.rest, 12, 0, 0);
}

struct Filled {
    BenchFolder folder;
    MemoryProfile profile;
    SystemClock clock;
    std::unique_ptr<StationDatabase> db;
    std::vector<std::string> texts;  // every station's frame, in turn
};

// Adds stations until the database holds `stations` records (status, message and other
// frames of the capture create none; they are kept in the mix all the same).
void Fill(Filled& filled, size_t stations) {
    filled.db =
        std::make_unique<StationDatabase>(filled.profile, filled.clock, filled.folder.Path());
    for (size_t k = 0; filled.db->Count() < stations; ++k) {
        filled.texts.push_back(MonitorText(k));
        filled.db->Process(filled.texts.back());
    }
}

void BM_Process(benchmark::State& state) {
    const auto stations = static_cast<size_t>(state.range(0));
    Filled filled;
    Fill(filled, stations);
    // One after the other in one buffer, as frames arrive from a socket (the texts of separate
    // allocations would each cost a cache miss no received frame costs).
    std::string arena;
    std::vector<std::pair<size_t, size_t>> spans;
    for (const std::string& text : filled.texts) {
        spans.emplace_back(arena.size(), text.size());
        arena += text;
    }
    std::vector<std::string_view> texts;
    for (const auto& [offset, size] : spans) {
        texts.emplace_back(arena.data() + offset, size);
    }
    // Range 1: 0 monitor texts, as the engine hands them over; 1 the frames' parts, as the
    // gateway hands them over, with the station lookups started a few frames ahead.
    std::vector<MonitorFrame> frames(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        CutMonitorText(texts[i], frames[i]);
    }
    const bool parts = state.range(1) != 0;
    constexpr size_t kAhead = StationDatabase::kLookAhead;
    size_t next = 0;
    for (auto _ : state) {
        if (parts) {
            filled.db->LookAhead(frames[(next + 2 * kAhead) % frames.size()].source,
                                 frames[(next + kAhead) % frames.size()].source);
            benchmark::DoNotOptimize(filled.db->Process(frames[next]));
        } else {
            benchmark::DoNotOptimize(filled.db->Process(texts[next]));
        }
        if (++next == texts.size()) {
            next = 0;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["stations"] = static_cast<double>(filled.db->Count());
}
BENCHMARK(BM_Process)->ArgsProduct({{1000, 10000, 100000}, {0, 1}});

// Resident memory (and heap in use) per station with 100k stations in the database.
void BM_MemoryPerStation(benchmark::State& state) {
    const auto stations = static_cast<size_t>(state.range(0));
    size_t frames = 0;
    {
        Filled counting;
        Fill(counting, stations);
        frames = counting.texts.size();
    }
    // Made after the counting database is gone, so its freed pages can be returned.
    std::vector<std::string> texts;
    texts.reserve(frames);
    for (size_t k = 0; k < frames; ++k) {
        texts.push_back(MonitorText(k));
    }
    for (auto _ : state) {
        const auto statm = [] {
            long pages = 0;
            long resident = 0;
            if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
                    resident = 0;
                }
                std::fclose(f);
            }
            return static_cast<double>(resident) * 4096.0;
        };
        malloc_trim(0);
        const double rssBefore = statm();
        const double heapBefore = static_cast<double>(mallinfo2().uordblks);
        BenchFolder folder;
        MemoryProfile profile;
        SystemClock clock;
        StationDatabase db(profile, clock, folder.Path());
        for (const std::string& text : texts) {
            db.Process(text);
        }
        const double count = static_cast<double>(db.Count());
        state.counters["stations"] = count;
        state.counters["rssBytesPerStation"] = (statm() - rssBefore) / count;
        state.counters["heapBytesPerStation"] =
            (static_cast<double>(mallinfo2().uordblks) - heapBefore) / count;
    }
}
BENCHMARK(BM_MemoryPerStation)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    Filled filled;
    Fill(filled, static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        if (!filled.db->Save()) {
            state.SkipWithError("save failed");
        }
    }
    state.counters["stations"] = static_cast<double>(filled.db->Count());
    state.counters["fileMB"] =
        static_cast<double>(std::filesystem::file_size(filled.db->StationsFile())) / 1e6;
}
BENCHMARK(BM_Save)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    Filled filled;
    Fill(filled, static_cast<size_t>(state.range(0)));
    filled.db->Save();
    size_t loaded = 0;
    for (auto _ : state) {
        StationDatabase db(filled.profile, filled.clock, filled.folder.Path());
        loaded = db.Load();
        state.PauseTiming();
        db.Clear();  // not part of loading
        state.ResumeTiming();
    }
    state.counters["stations"] = static_cast<double>(loaded);
}
BENCHMARK(BM_Load)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
