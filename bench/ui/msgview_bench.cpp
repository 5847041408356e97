// The message view while messages keep arriving: a shown, sorted list over a full store,
// half of it the operator's own unacknowledged messages (each painted row looks its record
// up again for the colour).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <string>

#include "app/vuzevedoc.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "messaging/messagestore.h"
#include "messaging/msgview.h"
#include "widgets/csortlistctrl.h"

namespace {

using namespace vuzeve;

std::string Info(int n, const char* addressee) {
    std::string sequence = std::to_string(n % 99999 + 1);
    std::string field = addressee;
    field.resize(9, ' ');
    return ":" + field + ":Message number " + std::to_string(n) + " of the benchmark{" + sequence;
}

void Receive(MsgView& view, int n) {
    const bool own = n % 2 == 0;
    const std::string source = own ? "N0CALL" : "DL" + std::to_string(n % 997) + "ABC";
    const std::string header = " 1:Fm " + source + " To APRS Via DB0AAA* <UI pid=F0 Len=60 >";
    view.OnMessageFrame(Info(n, own ? "OE3XYZ" : "N0CALL-1"), source, header);
}

// Time per received message with `range(0)` records already listed, the list shown and
// sorted by "From", including the repaint.
void BM_MessageViewReceive(benchmark::State& state) {
    QTemporaryDir data;
    MemoryProfile profile;
    profile.WriteText("SETTINGS", "MYCALL", "N0CALL");
    ManualClock clock;
    CVuzeveDoc doc(profile, clock, data.path().toStdString());
    MsgView view(doc);
    view.resize(1000, 700);
    view.show();
    const int records = static_cast<int>(state.range(0));
    for (int n = 0; n < records; ++n) {
        Receive(view, n);
    }
    view.List()->SortByColumn(0);
    QApplication::processEvents();

    int n = records;
    for (auto _ : state) {
        Receive(view, n++);
        if (state.range(1) != 0) {
            view.List()->viewport()->repaint();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["records"] = static_cast<double>(view.Store().Count());
}
BENCHMARK(BM_MessageViewReceive)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
