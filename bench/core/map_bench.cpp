// The map's per-frame geometry: placing every station, and choosing a map for one.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "map/calibrationfile.h"
#include "map/mapfinder.h"
#include "map/mapoverlay.h"

namespace {

using vuzeve::GeoPoint;
using vuzeve::MapOverlay;

// Seed 42 gives the same positions on every run, spread uniformly over the whole globe.
std::vector<GeoPoint> RandomPositions(size_t count) {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> lat(-90, 90);
    std::uniform_real_distribution<double> lon(-180, 180);
    std::vector<GeoPoint> positions(count);
    for (auto& p : positions) {
        p = {lat(random), lon(random)};
    }
    return positions;
}

// A full repaint of a map with 10,000 stations: containment test and pixel of each.
void BM_PlaceStations(benchmark::State& state) {
    // The random positions cover the whole globe, so only part of them pass Contains, and only
    // those are converted to pixels of a 4096 by 3072 image.
    const MapOverlay overlay = MapOverlay::FromCorners({72, -25}, {34, 45});
    const auto stations = RandomPositions(10000);
    for (auto _ : state) {
        int drawn = 0;
        for (const GeoPoint& s : stations) {
            if (overlay.Contains(s.latitude, s.longitude)) {
                const auto p = overlay.GeoToPixel(s.latitude, s.longitude, 4096, 3072);
                // Adding the low bit of x uses the pixel result, so the conversion cannot be
                // dropped.
                drawn += p.x & 1;
            }
        }
        benchmark::DoNotOptimize(drawn);
    }
    // Items count every station, inside the overlay or not.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(stations.size()));
}
BENCHMARK(BM_PlaceStations);

// "Find Best Map" over a folder of 500 calibrated maps (calibrations already read).
void BM_FindBestMap(benchmark::State& state) {
    const auto corners = RandomPositions(1000);
    std::vector<vuzeve::MapCandidate> maps;
    // Consecutive points pair up as corners, so 1000 points give 500 maps; the i + 1 < size test
    // stops before an unpaired last point.
    for (size_t i = 0; i + 1 < corners.size(); i += 2) {
        maps.push_back({"map.inf", MapOverlay::FromCorners(corners[i], corners[i + 1])});
    }
    for (auto _ : state) {
        // The query point stays fixed, so each iteration does the same search over the same maps.
        benchmark::DoNotOptimize(vuzeve::FindBestMap(maps, 40.6, 23.0));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(maps.size()));
}
BENCHMARK(BM_FindBestMap);

void BM_ParseCalibrationFile(benchmark::State& state) {
    // Two coordinate lines, the first with a space after the comma and the second without, then a
    // free text line, each ended by CR LF.
    const std::string text = "40.40.00N, 022.50.00E\r\n40.30.00N,023.05.00E\r\nHarbour area\r\n";
    for (auto _ : state) {
        benchmark::DoNotOptimize(vuzeve::CalibrationFile::Parse(text));
    }
}
BENCHMARK(BM_ParseCalibrationFile);

}  // namespace
