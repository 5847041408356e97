// The document's station database seen through its views: the live station list, the
// station count, the receive lamp, deletion and persistence.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <fstream>

#include "documentfixture.h"
#include "engine/monitortext.h"
#include "enginesimprocess.h"
#include "gateway/gatewayline.h"
#include "views/dlgstationmobile.h"
#include "views/monitorview.h"
#include "views/stationlistmodel.h"
#include "views/stationlistview.h"
#include "views/stationsortproxy.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;

// Wraps an info field as a monitor line heard from `source` via WIDE1-1, in the form that
// OnMonitoredFrame takes.
std::string Position(const std::string& source, const std::string& info) {
    return FormatEngineMonitorText(0, source, "APRS", "WIDE1-1", info, 12, 0, 0);
}

// Monitor texts of the real internet capture.
std::vector<std::string> CapturedFrames() {
    std::ifstream in(test::RepoDataPath("traffic/aprs-is-sample.txt"));
    std::vector<std::string> frames;
    std::string line;
    while (std::getline(in, line)) {
        // Lines that SplitAprsIsLine cannot split are dropped, so the result may hold fewer frames
        // than the file has lines.
        if (const auto parts = SplitAprsIsLine(line)) {
            frames.push_back(FormatEngineMonitorText(0, parts->source, parts->destination,
                                                     parts->path, parts->info, 12, 0, 0));
        }
    }
    return frames;
}

TEST(StationDocument, LiveListStaysConsistentWhileFramesArrive) {
    DocumentFixture f;
    StationListView& view = *f.doc.GetStationListView();
    // In Fatal mode the test aborts at the first inconsistency in the source model or the proxy,
    // checked on every change they signal.
    QAbstractItemModelTester sourceTester(view.Model(),
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester proxyTester(view.Proxy(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    // With the list's tab shown, the proxy keeps its order live, and the order check after the
    // loop relies on that.
    f.doc.ActivateView(1);
    view.SortByColumn(StationListModel::kLastHeard);
    // The first 500 frames of the capture: the model checks itself on every change.
    auto frames = CapturedFrames();
    ASSERT_GT(frames.size(), 500u);
    frames.resize(500);
    int decoded = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        // The clock moves one minute every 100 frames, so last-heard times differ from batch to
        // batch.
        if (i % 100 == 0) {
            f.clock.AdvanceSeconds(60);
        }
        const size_t before = f.doc.GetStations().Count();
        f.doc.OnMonitoredFrame(frames[i], 0, 0);
        // Counts only frames that added a station; updates of known stations and frames that do
        // not decode leave the count as it was.
        decoded += f.doc.GetStations().Count() != before ? 1 : 0;
    }
    EXPECT_GT(decoded, 50);
    EXPECT_EQ(view.Model()->rowCount(), static_cast<int>(f.doc.GetStations().Count()));
    EXPECT_EQ(f.frame.StationPaneText(),
              QStringLiteral("%1 Stations").arg(f.doc.GetStations().Count()));
    // Every row shows its station, and the order by "Last Heard" held throughout.
    for (int row = 0; row < view.Proxy()->rowCount(); ++row) {
        const int id = view.StationAtRow(row);
        const Station* station = f.doc.GetStations().FindById(id);
        ASSERT_NE(station, nullptr);
        EXPECT_EQ(view.Proxy()->index(row, 0).data().toString().toStdString(), station->Call());
        if (row > 0) {
            // Column 6 is compared by its raw value, so ties are allowed but no row may be heard
            // before the row above it.
            EXPECT_LE(view.Proxy()->index(row - 1, 6).data(StationListModel::RawRole).toLongLong(),
                      view.Proxy()->index(row, 6).data(StationListModel::RawRole).toLongLong());
        }
    }
    // Expiry removes rows one by one as the database reports them.
    f.clock.AdvanceSeconds(4 * 3600);
    f.doc.OnMinuteTick();
    EXPECT_EQ(f.doc.GetStations().Count(), 0u);
    EXPECT_EQ(view.Model()->rowCount(), 0);
    EXPECT_EQ(f.frame.StationPaneText(), QStringLiteral("0 Stations"));
}

TEST(StationDocument, DecodedFramesLightTheLampUndecodedOnesOnlyReachTheMonitor) {
    DocumentFixture f;
    // A status text alone creates no station and leaves the lamp off.
    f.doc.OnMonitoredFrame(Position("N0CALL", ">just a status text"), 0, 0);
    EXPECT_FALSE(f.frame.RxLampOn());
    EXPECT_EQ(f.doc.GetStations().Count(), 0u);
    f.doc.OnMonitoredFrame(Position("N0CALL", "!4903.50N/07201.75W-Test"), 0, 0);
    EXPECT_TRUE(f.frame.RxLampOn());
    EXPECT_EQ(f.doc.GetStations().Count(), 1u);
    EXPECT_EQ(f.frame.StationPaneText(), QStringLiteral("1 Stations"));
    // Monitor text is buffered; Flush makes it readable.
    f.doc.GetMonitorView()->Flush();
    EXPECT_TRUE(f.doc.GetMonitorView()->PlainText().contains(QStringLiteral(">just a status")));
}

TEST(StationDocument, DeleteRemovesExactlyTheChosenStation) {
    DocumentFixture f;
    for (const char* call : {"AA1AAA", "BB2BBB", "CC3CCC"}) {
        f.doc.OnMonitoredFrame(Position(call, "!4903.50N/07201.75W-Test"), 0, 0);
    }
    StationListView& view = *f.doc.GetStationListView();
    view.SortByColumn(StationListModel::kStation);  // sorted by it already: now descending
    ASSERT_FALSE(view.SortAscending());
    // Descending by call the rows read CC3CCC, BB2BBB, AA1AAA, so row 1 holds the middle station.
    const int chosen = view.StationAtRow(1);
    ASSERT_EQ(f.doc.GetStations().FindById(chosen)->Call(), "BB2BBB");
    view.DeleteStation(chosen);
    EXPECT_EQ(f.doc.GetStations().FindById(chosen), nullptr);
    EXPECT_EQ(f.doc.GetStations().Count(), 2u);
    ASSERT_EQ(view.Proxy()->rowCount(), 2);
    EXPECT_EQ(view.Proxy()->index(0, 0).data().toString(), QStringLiteral("CC3CCC"));
    EXPECT_EQ(view.Proxy()->index(1, 0).data().toString(), QStringLiteral("AA1AAA"));
    EXPECT_EQ(f.frame.StationPaneText(), QStringLiteral("2 Stations"));
    view.DeleteStation(0);  // "none": never the last station
    EXPECT_EQ(f.doc.GetStations().Count(), 2u);
}

TEST(StationDocument, DetailsShowTheStationsDialog) {
    DocumentFixture f;
    f.doc.OnMonitoredFrame(Position("N0CALL-9", "!4903.50N/07201.75W>Driving"), 0, 0);
    StationListView& view = *f.doc.GetStationListView();
    view.OpenDetails(view.StationAtRow(0));
    auto* dialog = f.frame.findChild<DlgStationMobile*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("N0CALL-9 (Car)"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("comments"))->text(),
              QStringLiteral("Driving"));
    dialog->close();
}

TEST(StationDocument, StationsAreSavedAtCloseAndListedAtTheNextStart) {
    // The profile, clock and data folder outlive the first document, so the second start finds
    // what the first one left.
    test::TempDir data;
    MemoryProfile profile;
    ManualClock clock;
    {
        CVuzeveDoc doc(profile, clock, data.Path());
        CMainFrame frame(doc);
        // Both starts refuse retries and use the same engine override, so the two runs start
        // alike.
        doc.SetRetryQuestion([] { return false; });
        doc.SetEngineOverride({QStringLiteral("127.0.0.1"), 1});
        doc.OnNewDocument(frame, frame.FirstMapView());
        frame.AttachDocument();
        doc.OnMonitoredFrame(Position("N0CALL", "!4903.50N/07201.75W-Test"), 0, 0);
        // Closing the frame and then leaving the scope destroys both; by then the stations must
        // have been written out.
        frame.close();
    }
    CVuzeveDoc doc(profile, clock, data.Path());
    CMainFrame frame(doc);
    doc.SetRetryQuestion([] { return false; });
    doc.SetEngineOverride({QStringLiteral("127.0.0.1"), 1});
    doc.OnNewDocument(frame, frame.FirstMapView());
    frame.AttachDocument();
    ASSERT_EQ(doc.GetStationListView()->Model()->rowCount(), 1);
    EXPECT_EQ(doc.GetStationListView()->Model()->index(0, 0).data().toString(),
              QStringLiteral("N0CALL"));
    EXPECT_EQ(frame.StationPaneText(), QStringLiteral("1 Stations"));
}

TEST(StationDocument, FramesFromTheEngineFillTheList) {
    EngineSimProcess sim;
    DocumentFixture f(sim.Port());
    ASSERT_TRUE(f.doc.IsConnected());
    // Waits until the simulator has received one message of kind "m" before injecting a frame.
    ASSERT_TRUE(WaitFor([&] { return sim.ReceivedOfKind(QStringLiteral("m")).size() == 1; }));
    sim.Command(QStringLiteral("inject N0CALL>APRS,WIDE1-1:!4903.50N/07201.75W-From the sim"));
    StationListModel& model = *f.doc.GetStationListView()->Model();
    ASSERT_TRUE(WaitFor([&] { return model.rowCount() == 1; }));
    EXPECT_EQ(model.index(0, StationListModel::kBeacon).data().toString(),
              QStringLiteral("From the sim"));
    EXPECT_EQ(model.index(0, StationListModel::kLatitude).data().toString(),
              QStringLiteral("049°3.50'N "));
}

}  // namespace
}  // namespace vuzeve
