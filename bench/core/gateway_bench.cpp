// The gateway under a full internet feed: the server's byte stream (real lines, many calls,
// CR LF) in receives of 16 KB, put together into lines, converted into monitor texts and
// handed to the station database's Process, as the document does with each. Lines per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "aprs/stationdatabase.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "benchfolder.h"
#include "gateway/gatewayline.h"
#include "gateway/gatewaylineassembler.h"

namespace {

using namespace vuzeve;

constexpr size_t kReceiveBytes = 16384;

// `lines` server lines: the capture's, round and round, each from one of `calls` calls (the
// full feed brings tens of thousands of stations), with a keep-alive every 2000 lines.
std::string ServerStream(size_t lines, size_t calls, size_t* frameLines) {
    std::ifstream in(std::string(VUZEVE_DATA_DIR) + "/traffic/aprs-is-sample.txt");
    std::vector<std::string> rests;  // ">DEST,PATH:INFO"
    std::string line;
    while (std::getline(in, line)) {
        const size_t gt = line.find('>');
        if (gt != std::string::npos && !line.empty()) {
            rests.push_back(line.substr(gt));
        }
    }
    std::string stream;
    *frameLines = 0;
    for (size_t k = 0; k < lines; ++k) {
        if (k % 2000 == 0) {
            stream += "# vuzeve-aprsis-sim 1.0 4 Jan 2026 12:00:00 GMT STANDIN 127.0.0.1:14580\r\n";
        }
        char call[24];
        std::snprintf(call, sizeof call, "V%zX", k % calls);
        stream += call + rests[k % rests.size()] + "\r\n";
        ++*frameLines;
    }
    return stream;
}

// range(0): stations the feed comes from; range(1): 1 through Process, 0 conversion only.
void BM_GatewayLines(benchmark::State& state) {
    const auto calls = static_cast<size_t>(state.range(0));
    const bool process = state.range(1) != 0;
    size_t frameLines = 0;
    const std::string stream = ServerStream(2 * calls, calls, &frameLines);
    BenchFolder folder("gateway-bench");
    MemoryProfile profile;
    SystemClock clock;
    StationDatabase db(profile, clock, folder.Path());
    GatewayLineAssembler assembler;
    size_t converted = 0;
    const auto run = [&] {
        for (size_t at = 0; at < stream.size(); at += kReceiveBytes) {
            const SystemTime now = clock.UtcNow();
            assembler.Feed(
                std::string_view(stream).substr(at, kReceiveBytes), [&](std::string_view line) {
                    if (line.front() == '#') {
                        return;
                    }
                    if (auto text = ConvertGatewayLine(line, now.hour, now.minute, now.second)) {
                        ++converted;
                        if (process) {
                            benchmark::DoNotOptimize(db.Process(*text));
                        }
                    }
                });
        }
    };
    run();  // the stations exist: from now on the feed updates them
    for (auto _ : state) {
        run();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frameLines));
    state.counters["stations"] = static_cast<double>(db.Count());
    state.counters["converted"] =
        static_cast<double>(converted) / static_cast<double>((state.iterations() + 1) * frameLines);
}
BENCHMARK(BM_GatewayLines)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
