// The map view under many stations: a full repaint of a 1920 x 1080 window onto a
// 4096 x 2048 world map (with the names laid out again after a frame, or as they were), and
// the repaint of one station that a frame moved.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <random>

#include "app/vuzevedoc.h"
#include "aprs/station.h"
#include "aprs/stationdatabase.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "map/vuzeveview.h"

namespace {

using namespace vuzeve;

constexpr QSize kPicture(4096, 2048);
constexpr QSize kWindow(1920, 1080);
// The window's place on the map, in map pixels.
constexpr QPoint kScroll(1088, 484);

// A world map of 4096 x 2048 pixels (10.24 pixels per degree) with its calibration.
QString WriteWorldMap(const QString& folder) {
    QImage image(kPicture, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = qRgb(20 + (x / 16) % 40, 60 + (y / 16) % 60, 120);
        }
    }
    const QString picture = folder + QStringLiteral("/world.bmp");
    image.save(picture);
    std::ofstream(QString(folder + QStringLiteral("/world.inf")).toStdString())
        << "90.00.00N,180.00.00W\r\n90.00.00S,180.00.00E\r\nWorld\r\n";
    return picture;
}

// Map pixel to position on the world map above.
double Longitude(double x) {
    return x * 360.0 / kPicture.width() - 180.0;
}
double Latitude(double y) {
    return 90.0 - y * 180.0 / kPicture.height();
}

struct World {
    // `total` stations; `inWindow` of them inside the window, the others spread over the map.
    World(int total, int inWindow) {
        doc = std::make_unique<CVuzeveDoc>(profile, clock, data.path().toStdString());
        view = std::make_unique<CVuzeveView>(*doc);
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->resize(kWindow);
        view->LoadMap(WriteWorldMap(data.path()));
        std::mt19937 random(42);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const char codes[] = "&'_-#I^>kvrysab";
        StationDatabase& stations = doc->GetStations();
        for (int i = 0; i < total; ++i) {
            const bool inside = i < inWindow;
            const double x = inside ? kScroll.x() + unit(random) * kWindow.width()
                                    : unit(random) * kPicture.width();
            const double y = inside ? kScroll.y() + unit(random) * kWindow.height()
                                    : unit(random) * kPicture.height();
            const std::string call = "DL" + std::to_string(i % 10) + "X" + std::to_string(i) + "-" +
                                     std::to_string(i % 16);
            Station* station = stations.Create(call);
            station->SetPosition(Latitude(y), Longitude(x));
            station->symbolTable = i % 4 == 0 ? '\\' : '/';
            station->symbolCode = codes[i % 15];
            station->type = i % 6;
            ids.push_back(station->Id());
        }
        view->OnUpdate();
        view->ScrollTo(kScroll);
    }

    // One full repaint of the window into an image like the window's backing store.
    void Repaint(QImage& target) {
        QPainter painter(&target);
        painter.translate(-kScroll);
        view->RenderContent(painter, QRect(kScroll, kWindow));
    }

    QTemporaryDir data;
    MemoryProfile profile;
    ManualClock clock;
    std::unique_ptr<CVuzeveDoc> doc;
    std::unique_ptr<CVuzeveView> view;
    std::vector<int> ids;
};

void Report(benchmark::State& state, World& world) {
    state.counters["drawn"] = static_cast<double>(world.view->Layer().LastPaintDrawn());
    state.counters["looked_at"] = static_cast<double>(world.view->Layer().LastPaintCandidates());
    state.counters["laid_out"] = static_cast<double>(world.view->Layer().LastLayoutStations());
    state.counters["named"] = static_cast<double>(world.view->Layer().LastLayoutNamed());
}

// Frames moved `range(2)` stations in the window since the last repaint, which then places
// their names again among the others (a repair), or, beyond the repair limit, lays every name
// in and around the window out again as after a zoom or a scroll to another place. That is
// the repaint that has to stay within a 60 Hz screen's 16 ms.
void BM_MapRepaintAfterFrames(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    World world(total, std::max(0, static_cast<int>(state.range(1))));
    const auto moved = static_cast<size_t>(state.range(2));
    QImage target(kWindow, QImage::Format_ARGB32_Premultiplied);
    world.Repaint(target);
    std::mt19937 random(5);
    size_t next = 0;
    const uint32_t layouts = world.view->Layer().LayoutCount();
    for (auto _ : state) {
        for (size_t i = 0; i < moved; ++i) {
            const int id = world.ids[next++ % 1000];
            Station* station = world.doc->GetStations().FindById(id);
            station->SetPosition(station->latitude + (random() % 2 == 0 ? 0.01 : -0.01),
                                 station->longitude);
            world.view->OnStationUpdated(id, 1);
        }
        world.Repaint(target);
    }
    Report(state, world);
    state.counters["whole_layouts"] =
        static_cast<double>(world.view->Layer().LayoutCount() - layouts) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapRepaintAfterFrames)
    ->Args({10000, 10000, 1})
    ->Args({10000, 10000, 20})
    ->Args({1000, -1, StationLayer::kRepairLimit + 1})
    ->Args({10000, -1, StationLayer::kRepairLimit + 1})
    ->Args({50000, -1, StationLayer::kRepairLimit + 1})
    ->Args({10000, 10000, StationLayer::kRepairLimit + 1})
    ->Args({50000, 10000, StationLayer::kRepairLimit + 1})
    ->Unit(benchmark::kMillisecond);

// Steady state: names laid out and drawn once, repainted from their cached pictures.
// Arguments: stations in the database, of them placed inside the window (-1: spread over the
// whole map, about a quarter of them inside).
void BM_MapRepaint(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    const int inWindow = static_cast<int>(state.range(1));
    World world(total, std::max(0, inWindow));
    QImage target(kWindow, QImage::Format_ARGB32_Premultiplied);
    world.Repaint(target);
    for (auto _ : state) {
        world.Repaint(target);
    }
    Report(state, world);
}
BENCHMARK(BM_MapRepaint)
    ->Args({1000, -1})
    ->Args({10000, -1})
    ->Args({50000, -1})
    ->Args({10000, 10000})
    ->Args({50000, 10000})
    ->Unit(benchmark::kMillisecond);

// The first repaint after the label font changed: every label measured and drawn anew.
void BM_MapRepaintNewFont(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QImage target(kWindow, QImage::Format_ARGB32_Premultiplied);
    world.Repaint(target);
    int size = 11;
    for (auto _ : state) {
        QFont font = world.view->font();
        font.setPixelSize(size == 11 ? (size = 12) : (size = 11));
        world.view->setFont(font);
        world.Repaint(target);
    }
    Report(state, world);
}
BENCHMARK(BM_MapRepaintNewFont)->Args({10000, 10000})->Unit(benchmark::kMillisecond);

// A frame moves one station: the view works out its old and new area and asks for their
// repaint. With `paint` the repaint itself (of those two small areas, through the window's
// backing store) is included.
void BM_StationUpdate(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) / 4);
    const bool paint = state.range(1) != 0;
    world.view->show();
    QApplication::processEvents();
    std::mt19937 random(7);
    size_t next = 0;
    for (auto _ : state) {
        const int id = world.ids[next++ % (world.ids.size() / 4)];  // one inside the window
        Station* station = world.doc->GetStations().FindById(id);
        station->SetPosition(station->latitude + (random() % 3 == 0 ? 0.01 : -0.01),
                             station->longitude + 0.01);
        world.view->OnStationUpdated(id, 1);
        if (paint) {
            QApplication::processEvents();
        } else if (next % 32 == 0) {
            // The event loop runs between frames; its repaints are not counted here.
            state.PauseTiming();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
    Report(state, world);
}
BENCHMARK(BM_StationUpdate)
    ->Args({10000, 0})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
