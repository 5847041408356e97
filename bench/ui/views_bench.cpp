// The station list and the packet monitor under the load of a full internet feed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <random>

#include "app/vuzevedoc.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "views/monitorview.h"
#include "views/stationlistmodel.h"
#include "views/stationlistview.h"
#include "views/stationsortproxy.h"

namespace {

using namespace vuzeve;

StationRow MakeRow(int id, int64_t heard, std::mt19937& random) {
    StationRow row;
    row.id = id;
    row.call = QStringLiteral("N%1CALL-%2").arg(id % 10).arg(id);
    row.symbolTable = random() % 2 ? '/' : '\\';
    row.symbolCode = '!' + static_cast<int>(random() % 94);
    row.latitude = static_cast<double>(random() % 18000) / 100.0 - 90.0;
    row.longitude = static_cast<double>(random() % 36000) / 100.0 - 180.0;
    row.firstHeard = FromEpochSeconds(heard);
    row.lastHeard = row.firstHeard;
    row.beacon = QStringLiteral("Beacon text of station %1").arg(id);
    return row;
}

// 50 000 stations in a list sorted by "Last Heard"; each update hears one station again,
// which moves it to the end of the order. Time per update, including the events the view
// handles in between; range(1): 1 the list is shown, 0 its tab is hidden, 2 shown with the
// newest station on top (every update moves a row into view, so every turn of the event
// loop repaints the rows on screen).
void BM_StationListUpdate(benchmark::State& state) {
    constexpr int kStations = 50000;
    MemoryProfile profile;
    ManualClock clock;
    CVuzeveDoc doc(profile, clock);
    StationListView view(doc);
    view.resize(1000, 700);
    view.show();
    if (state.range(1) == 0) {
        view.hide();  // its tab is not the one shown
    }
    std::mt19937 random(1);
    const int64_t start = 1700000000;
    std::vector<StationRow> rows;
    rows.reserve(kStations);
    for (int id = 1; id <= kStations; ++id) {
        rows.push_back(MakeRow(id, start + random() % 100000, random));
    }
    view.Model()->ResetStations(rows);
    view.SortByColumn(StationListModel::kLastHeard);
    if (state.range(1) == 2) {
        view.SortByColumn(StationListModel::kLastHeard);  // descending: newest first
    }
    QApplication::processEvents();

    int64_t heard = start + 200000;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            StationRow row = rows[random() % kStations];
            row.lastHeard = FromEpochSeconds(++heard);
            view.Model()->UpdateStation(std::move(row));
            if (i % 100 == 99) {
                QApplication::processEvents();
            }
        }
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["us_per_update"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_StationListUpdate)
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Args({10000, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One repaint of the rows on screen of a shown list of 50 000 stations: what a repaint
// caused by changes costs. The list gathers them to at most one per StationTable::kRepaintMs,
// so under a flood this is paid per interval, not per update.
void BM_StationListRepaint(benchmark::State& state) {
    MemoryProfile profile;
    ManualClock clock;
    CVuzeveDoc doc(profile, clock);
    StationListView view(doc);
    view.resize(1000, 700);
    view.show();
    std::mt19937 random(1);
    std::vector<StationRow> rows;
    for (int id = 1; id <= 50000; ++id) {
        rows.push_back(MakeRow(id, 1700000000 + random() % 100000, random));
    }
    view.Model()->ResetStations(std::move(rows));
    view.SortByColumn(StationListModel::kLastHeard);
    QApplication::processEvents();
    for (auto _ : state) {
        view.Table()->viewport()->repaint();
    }
}
BENCHMARK(BM_StationListRepaint)->Unit(benchmark::kMillisecond);

// The same updates through the model and its sort proxy alone, with no view: what the
// list's own bookkeeping costs per update, apart from painting and the view's handling.
void BM_StationModelUpdate(benchmark::State& state) {
    constexpr int kStations = 50000;
    StationListModel model;
    StationSortProxy proxy;
    proxy.setSourceModel(&model);
    std::mt19937 random(1);
    const int64_t start = 1700000000;
    std::vector<StationRow> rows;
    rows.reserve(kStations);
    for (int id = 1; id <= kStations; ++id) {
        rows.push_back(MakeRow(id, start + random() % 100000, random));
    }
    model.ResetStations(rows);
    proxy.sort(StationListModel::kLastHeard, Qt::AscendingOrder);

    int64_t heard = start + 200000;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            StationRow row = rows[random() % kStations];
            row.lastHeard = FromEpochSeconds(++heard);
            model.UpdateStation(std::move(row));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["us_per_update"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_StationModelUpdate)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

std::vector<std::string> MonitorFrames(int count) {
    std::vector<std::string> frames;
    std::mt19937 random(2);
    for (int i = 0; i < count; ++i) {
        frames.push_back(" 1:Fm N" + std::to_string(random() % 1000) +
                         "CALL To APRS Via WIDE1-1,WIDE2-1 <UI pid=F0 Len=40 >[12:00:00]\r"
                         "!4903.50N/07201.75W-Test station " +
                         std::to_string(i) + "\r");
    }
    return frames;
}

// A shown monitor that keeps 1000 lines, with the document it needs.
struct MonitorSetup {
    MonitorSetup() {
        profile.WriteInt("SETTINGS", "MONITORBUFFERLINES", 1000);
        monitor = std::make_unique<MonitorView>(doc);
        monitor->resize(1000, 700);
        monitor->show();
        QApplication::processEvents();
    }
    MemoryProfile profile;
    ManualClock clock;
    CVuzeveDoc doc{profile, clock};
    std::unique_ptr<MonitorView> monitor;
};

// 10 000 frames into a shown monitor that keeps 1000 lines, each frame followed by one turn
// of the event loop as a socket read brings it; the monitor writes what has gathered every
// 50 ms. Frames per second = how fast a flood of traffic can come without the monitor
// falling behind.
void BM_MonitorFlood(benchmark::State& state) {
    const auto frames = MonitorFrames(10000);
    for (auto _ : state) {
        state.PauseTiming();
        auto setup = std::make_unique<MonitorSetup>();
        MonitorView* monitor = setup->monitor.get();
        state.ResumeTiming();
        for (const std::string& frame : frames) {
            monitor->Append(frame, 0);
            QApplication::processEvents();
        }
        monitor->Flush();
        QApplication::processEvents();
        state.PauseTiming();
        setup.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames.size()));
}
BENCHMARK(BM_MonitorFlood)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Steady traffic: batches of `range(0)` frames, each batch written and painted (20 frames
// are what 400 frames a second bring in one 50 ms batch).
void BM_MonitorBatches(benchmark::State& state) {
    const auto frames = MonitorFrames(10000);
    for (auto _ : state) {
        state.PauseTiming();
        auto setup = std::make_unique<MonitorSetup>();
        MonitorView* monitor = setup->monitor.get();
        state.ResumeTiming();
        int inBatch = 0;
        for (const std::string& frame : frames) {
            monitor->Append(frame, 0);
            if (++inBatch == state.range(0)) {
                monitor->Flush();
                QApplication::processEvents();
                inBatch = 0;
            }
        }
        monitor->Flush();
        QApplication::processEvents();
        state.PauseTiming();
        setup.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames.size()));
}
BENCHMARK(BM_MonitorBatches)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
