// The external map's station file: built and written on the GUI thread, at most every 5 s.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "aprs/stationdatabase.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "engine/monitortext.h"
#include "kml/externalmap.h"
#include "kml/kmlicons.h"
#include "kml/kmlstationfile.h"

namespace {

using namespace vuzeve;

std::string Call(int i) {
    return "N" + std::to_string(i % 10) + "CALL-" + std::to_string(i % 16) + std::to_string(i);
}

// Stations as the internet feed leaves them: mixed symbols (a few with overlays), most with
// a comment, some moving, some with a status text and PHG.
void Fill(StationDatabase& stations, int count) {
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i) {
        Station* s = stations.Create(Call(i));
        s->symbolTable = random() % 3 == 0 ? (random() % 4 == 0 ? 'S' : '\\') : '/';
        s->symbolCode = '!' + static_cast<int>(random() % 94);
        s->latitude = static_cast<double>(random() % 18000) / 100.0 - 90.0;
        s->longitude = static_cast<double>(random() % 36000) / 100.0 - 180.0;
        s->firstHeard = {2026, 1, 0, 4, 8, 0, 0, 0};
        s->lastHeard = {2026, 1, 0, 4, 9, 30, 15, 0};
        if (random() % 4 != 0) {
            s->SetBeacon("Beacon text of station " + std::to_string(i) + " <145.500 & 438.800>");
        }
        if (random() % 3 == 0) {
            s->speed = random() % 120;
            s->course = static_cast<int32_t>(random() % 360);
        }
        if (random() % 5 == 0) {
            s->SetStatus("QRV on the local repeater");
            s->phg = {25, 40, 3, 0, 7.5};
        }
    }
}

struct Mirror {
    explicit Mirror(int count)
        : stations(profile, clock, folder.path().toStdString()),
          map(stations, clock, folder.path()) {
        Fill(stations, count);
        QString error;
        if (!map.Start(false, &error)) {
            qFatal("%s", qPrintable(error));
        }
    }
    QTemporaryDir folder;
    MemoryProfile profile;
    ManualClock clock;
    StationDatabase stations;
    ExternalMap map;
};

// The whole file built from nothing (starting the mirror; 10 000 stations).
void BM_StationsKmlFullBuild(benchmark::State& state) {
    Mirror m(static_cast<int>(state.range(0)));
    KmlIcons icons(m.map.IconFolderPath());
    KmlStationFile file(m.stations, icons, QStringLiteral("kml-icons"));
    for (auto _ : state) {
        file.Forget();
        benchmark::DoNotOptimize(file.Build());
    }
}
BENCHMARK(BM_StationsKmlFullBuild)->Arg(10000)->Unit(benchmark::kMillisecond);

// One rewrite as the timer does it, after range(1) stations were heard again (decoded frames,
// not timed): the file built, written to a temporary file and renamed. With the full feed a
// few hundred stations are heard within the 5 s between two rewrites.
void BM_StationsKmlRewrite(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Mirror m(count);
    std::mt19937 random(3);
    std::vector<std::string> frames;
    for (int i = 0; i < 4096; ++i) {
        char info[64];
        std::snprintf(info, sizeof info, "!%02d%02d.%02dN/%03d%02d.%02dE>moved",
                      static_cast<int>(random() % 90), static_cast<int>(random() % 60),
                      static_cast<int>(random() % 100), static_cast<int>(random() % 180),
                      static_cast<int>(random() % 60), static_cast<int>(random() % 100));
        frames.push_back(FormatEngineMonitorText(0, Call(static_cast<int>(random() % count)),
                                                 "APRS", "WIDE2-1", info, 12, 0, 0));
    }
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int64_t i = 0; i < state.range(1); ++i) {
            m.stations.Process(frames[next++ % frames.size()]);
        }
        state.ResumeTiming();
        m.map.MarkChanged();
        m.clock.AdvanceSeconds(5);
        if (!m.map.RewriteIfDue()) {
            state.SkipWithError("not written");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(QFile(m.map.StationsPath()).size());
}
BENCHMARK(BM_StationsKmlRewrite)
    ->Args({10000, 0})
    ->Args({10000, 300})
    ->Args({10000, 3000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
