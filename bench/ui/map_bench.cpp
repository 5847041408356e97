// Painting costs of the map: the picture at a zoom, and the station icons.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "map/mapfolder.h"
#include "map/mappicture.h"
#include "resources/symbolart.h"

namespace {

// One 800 x 600 window of the whole-world map at 200 % (scaled on the fly).
void BM_RenderMapZoomed(benchmark::State& state) {
    vuzeve::MapPicture picture;
    if (!picture.Load(QString::fromLatin1(vuzeve::kDefaultMapSource))) {
        state.SkipWithError("the default map picture is missing");
        return;
    }
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        picture.ZoomIn();
    }
    QImage window(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&window);
        painter.translate(-600, -300);  // scrolled
        picture.Render(painter, QRect(600, 300, 800, 600));
    }
    state.SetLabel(std::to_string(picture.Zoom().HorizontalPercent()) + " %");
}
BENCHMARK(BM_RenderMapZoomed)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

// Drawing 1,000 station icons from the cache, as a repaint of a busy map does.
void BM_DrawCachedIcons(benchmark::State& state) {
    QImage window(800, 600, QImage::Format_ARGB32_Premultiplied);
    const char codes[] = "&'_-#I^>kvrys";
    for (auto _ : state) {
        QPainter painter(&window);
        for (int i = 0; i < 1000; ++i) {
            const int table = i % 3 == 0 ? '/' : (i % 3 == 1 ? '\\' : 'I');
            painter.drawPixmap((i * 37) % 784, (i * 53) % 584,
                               vuzeve::SymbolArt::IconWithOverlay(table, codes[i % 13]));
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DrawCachedIcons)->Unit(benchmark::kMicrosecond);

// The one-time cost of drawing a whole sheet of 94 icons.
void BM_DrawSheet(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(vuzeve::SymbolArt::Sheet(false, static_cast<int>(state.range(0))));
    }
}
BENCHMARK(BM_DrawSheet)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
