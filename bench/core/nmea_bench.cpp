// NMEA handling: the four receiver captures read as a serial port delivers them (line
// assembly, checksum, GGA/GLL/RMC handlers). A receiver sends about ten sentences a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "gps/nmeaparser.h"

namespace {

using namespace vuzeve;

// The four captures one after the other, and the number of sentences in them.
std::string Captures(size_t* sentences) {
    std::string all;
    for (const char* name : {"bt451.log", "gr601-w.log", "nl2008u.log", "tn204.log"}) {
        std::ifstream in(std::string(VUZEVE_DATA_DIR) + "/nmea/" + name, std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        all += '\n';
    }
    *sentences = static_cast<size_t>(std::count(all.begin(), all.end(), '$'));
    return all;
}

// Sentences per second, read in pieces of the given size.
void BM_NmeaCaptures(benchmark::State& state) {
    size_t sentences = 0;
    const std::string captures = Captures(&sentences);
    const auto chunk = static_cast<size_t>(state.range(0));
    NmeaParser parser;
    for (auto _ : state) {
        int taken = 0;
        for (size_t at = 0; at < captures.size(); at += chunk) {
            taken += parser.Feed(std::string_view(captures).substr(at, chunk));
        }
        benchmark::DoNotOptimize(taken);
        benchmark::DoNotOptimize(parser.Fix().latitude);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * sentences));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * captures.size()));
}
BENCHMARK(BM_NmeaCaptures)->Arg(64)->Arg(1100)->Arg(1 << 20);

}  // namespace
