// Decoding the APRS fields of real traffic: positions (uncompressed and compressed) with their
// extensions, weather reports, and Mic-E decode/encode; plus the coordinate texts the views
// format for every station they show.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "aprs/coordinates.h"
#include "aprs/mice.h"
#include "aprs/positionfield.h"
#include "aprs/weatherreport.h"
#include "gateway/gatewayline.h"

namespace {

using namespace vuzeve;

// Filled once from the capture: positions holds every field that follows '!' or '=', or the first
// eight characters of an '@' info; weather holds, for uncompressed positions whose symbol code is
// '_', the text left after the parsed position.
struct Sample {
    std::vector<std::string> positions;  // the field after "!" / "=" or "@"+timestamp
    std::vector<std::string> weather;    // the text after a weather symbol
};

// The static lambda runs on the first call only, so reading and splitting the capture stays
// outside every timed loop and all benchmarks share one sample; if the file cannot be opened,
// getline fails at once and both lists stay empty.
const Sample& RealSample() {
    static const Sample sample = [] {
        Sample s;
        std::ifstream in(std::string(VUZEVE_DATA_DIR) + "/traffic/aprs-is-sample.txt");
        std::string line;
        while (std::getline(in, line)) {
            const auto parts = SplitAprsIsLine(line);
            // The empty check also keeps info[0] below from reading past an empty view.
            if (!parts || parts->info.empty()) {
                continue;
            }
            const std::string_view info = parts->info;
            std::string_view field;
            if (info[0] == '!' || info[0] == '=') {
                field = info.substr(1);
            } else if (info[0] == '@' && info.size() > 8) {
                field = info.substr(8);
            } else {
                continue;
            }
            s.positions.emplace_back(field);
            const auto position = ParsePositionField(field);
            // Only uncompressed positions with symbol code '_' qualify; position->length marks
            // where the position ends and the weather text starts.
            if (position && position->symbolCode == '_' && !position->compressed) {
                s.weather.emplace_back(field.substr(position->length));
            }
        }
        return s;
    }();
    return sample;
}

void BM_ParsePositionField(benchmark::State& state) {
    const Sample& sample = RealSample();
    for (auto _ : state) {
        for (const std::string& field : sample.positions) {
            const auto position = ParsePositionField(field);
            if (position) {
                // Course, speed and altitude are parsed from the text after the position, and only
                // when the position itself parsed.
                const std::string_view after = std::string_view(field).substr(position->length);
                benchmark::DoNotOptimize(ParseCourseSpeed(after));
                benchmark::DoNotOptimize(ParseAltitude(after));
            }
            benchmark::DoNotOptimize(position);
        }
    }
    // Counted over all fields, parsed or not, so the rate is fields per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * sample.positions.size()));
}
BENCHMARK(BM_ParsePositionField);

void BM_WeatherReport(benchmark::State& state) {
    const Sample& sample = RealSample();
    for (auto _ : state) {
        for (const std::string& text : sample.weather) {
            // A fresh WeatherInfo per text keeps one report's values out of the next.
            WeatherInfo info;
            benchmark::DoNotOptimize(ApplyWeather(text, info));
            benchmark::DoNotOptimize(info);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * sample.weather.size()));
}
BENCHMARK(BM_WeatherReport);

void BM_MicERoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        // Fresh empty strings each iteration keep one round trip's output out of the next; a fixed
        // tail is appended to the encoded info, so decoding also meets text after the encoded
        // part.
        std::string destination;
        std::string info;
        EncodeMicE("4903.50N", "07201.75W", 251, 20, destination, info);
        info += ">/Comment";
        benchmark::DoNotOptimize(DecodeMicE(info, destination));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MicERoundTrip);

void BM_FormatCoordinates(benchmark::State& state) {
    double latitude = 49.0583;
    for (auto _ : state) {
        for (int style = kStyleAprs; style <= kStyleMasked; ++style) {
            benchmark::DoNotOptimize(FormatLatitude(latitude, style));
            benchmark::DoNotOptimize(FormatLongitude(-latitude, style));
        }
        // Nudging the latitude by a millionth of a degree each iteration keeps the inputs from
        // being identical; the longitude side gets the negated value, a western one.
        latitude += 1e-6;
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_FormatCoordinates);

}  // namespace
