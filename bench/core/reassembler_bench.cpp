// Reassembly of the engine's byte stream: real monitor texts, framed as "U" frames, fed in
// the chunk sizes TCP reads deliver.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/engineframe.h"
#include "engine/framereassembler.h"
#include "engine/monitortext.h"
#include "gateway/gatewayline.h"

namespace {

using namespace vuzeve;

std::vector<uint8_t> RealStream(size_t* frames) {
    std::ifstream in(std::string(VUZEVE_DATA_DIR) + "/traffic/aprs-is-sample.txt");
    std::vector<uint8_t> one;
    size_t count = 0;
    std::string line;
    while (std::getline(in, line)) {
        const auto parts = SplitAprsIsLine(line);
        if (!parts) {
            continue;
        }
        const std::string text = FormatEngineMonitorText(0, parts->source, parts->destination,
                                                         parts->path, parts->info, 12, 0, 0);
        EngineFrameHeader h;
        h.kind = EngineKind::kMonitored;
        h.dataLength = static_cast<uint32_t>(text.size());
        const auto head = h.Encode();
        one.insert(one.end(), head.begin(), head.end());
        one.insert(one.end(), text.begin(), text.end());
        ++count;
    }
    // Repeat to a few megabytes so the loop is not dominated by cache-hot tiny input.
    std::vector<uint8_t> stream;
    *frames = 0;
    while (stream.size() < (size_t{8} << 20)) {
        stream.insert(stream.end(), one.begin(), one.end());
        *frames += count;
    }
    return stream;
}

class CountingSink : public EngineFrameSink {
public:
    void OnEngineFrame(const EngineFrameHeader& header, std::string_view data) override {
        bytes += data.size() + header.port;
    }
    size_t bytes = 0;
};

void BM_Reassemble(benchmark::State& state) {
    size_t frames = 0;
    const std::vector<uint8_t> stream = RealStream(&frames);
    const auto chunk = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        FrameReassembler reassembler;
        CountingSink sink;
        for (size_t at = 0; at < stream.size(); at += chunk) {
            reassembler.Feed(std::span(stream).subspan(at, std::min(chunk, stream.size() - at)),
                             sink);
        }
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.counters["frames/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * frames), benchmark::Counter::kIsRate);
}
// 500 and 1400 bytes are the receive sizes of the classic reader; 64 KiB is what a socket
// read hands over under load.
BENCHMARK(BM_Reassemble)->Arg(500)->Arg(1400)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace
