/*
 * Tests the document together with the main frame it drives: the order of views and tabs,
 * switching between them, the port table and Monitor menu built from the engine's port reply, the
 * beacon countdown, the retry question when no engine answers, frames arriving from a separately
 * running engine simulator, and what closing the frame stores. Most tests build the pair through
 * the shared document fixture, with no engine port or with the simulator's port. The last test
 * builds them by hand, so the real question box appears and a timer answers it.
 */
#include "app/vuzevedoc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

#include "app/mainframe.h"
#include "base/memoryprofile.h"
#include "documentfixture.h"
#include "enginesimprocess.h"
#include "map/vuzeveview.h"
#include "messaging/msgview.h"
#include "views/dxlistview.h"
#include "views/monitorview.h"
#include "views/stationlistview.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;

// Looks one level into each top menu for a submenu titled Monitor, and returns null when there is
// none.
QMenu* MonitorMenu(CMainFrame& frame) {
    for (QAction* top : frame.menuBar()->actions()) {
        if (QMenu* menu = top->menu()) {
            for (QAction* item : menu->actions()) {
                if (item->menu() && item->text() == QStringLiteral("Monitor")) {
                    return item->menu();
                }
            }
        }
    }
    return nullptr;
}

TEST(Document, ViewsAndTabsAfterStartInOrder) {
    DocumentFixture f;
    const QStringList expectedTabs = {QStringLiteral("Monitor"), QStringLiteral("Stations"),
                                      QStringLiteral("DXcluster"), QStringLiteral("Msg"),
                                      QStringLiteral("Untitled")};
    ASSERT_EQ(f.frame.TabCount(), expectedTabs.size());
    for (int i = 0; i < f.frame.TabCount(); ++i) {
        EXPECT_EQ(f.frame.TabText(i), expectedTabs[i]);
    }
    EXPECT_EQ(f.frame.SelectedTab(), 4);
    const auto& views = f.doc.Views();
    ASSERT_EQ(views.size(), 5);
    EXPECT_EQ(views[0], f.doc.GetMonitorView());
    EXPECT_EQ(views[1], f.doc.GetStationListView());
    EXPECT_EQ(views[2], f.doc.GetDxView());
    EXPECT_EQ(views[3], f.doc.GetMsgView());
    // Views line up with tab positions, so a tab index is also a view index.
    EXPECT_EQ(views[4], &f.frame.FirstMapView());
    EXPECT_EQ(f.doc.GetActiveView(), &f.frame.FirstMapView());
    EXPECT_EQ(f.doc.GetActiveMapView(), &f.frame.FirstMapView());
}

TEST(Document, TabSwitchingActivatesTheViewAtThatPosition) {
    DocumentFixture f;
    f.frame.show();
    for (int index : {0, 3, 1, 4, 2}) {
        f.frame.SelectTab(index);
        // Selecting the tab and activating the view are separate calls here; the check is that
        // each index leaves exactly that one view visible.
        f.doc.ActivateView(index);
        EXPECT_EQ(f.doc.GetActiveView(), f.doc.Views()[index]);
        for (int other = 0; other < f.doc.Views().size(); ++other) {
            EXPECT_EQ(f.doc.Views()[other]->isVisible(), other == index) << index << other;
        }
    }
    EXPECT_EQ(f.doc.GetActiveMapView(), nullptr);  // DXcluster is not a map
}

TEST(Document, PortInfoFillsTheTableAndTheMonitorMenu) {
    DocumentFixture f;
    // The reply gives the port count and then names, each ending in ';'. Here the count is 3 but
    // only two names are given, and the table keeps the count and the names separately.
    f.doc.OnPortInfo("3;A;B;");
    EXPECT_EQ(f.doc.Ports().Count(), 3);
    ASSERT_EQ(f.doc.Ports().Names().size(), 2u);
    EXPECT_EQ(f.doc.Ports().Name(1), "B");
    QMenu* menu = MonitorMenu(f.frame);
    ASSERT_NE(menu, nullptr);
    QList<QAction*> items;
    for (QAction* item : menu->actions()) {
        if (!item->isSeparator()) {
            items.append(item);
        }
    }
    // With separators skipped, the menu holds one entry for all ports and one per named port, two
    // here, not one per counted port.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("All Ports"));
    EXPECT_EQ(items[0]->data().toInt(), 233);
    EXPECT_EQ(items[1]->text(), QStringLiteral("A"));
    EXPECT_EQ(items[1]->data().toInt(), 500);
    EXPECT_EQ(items[2]->data().toInt(), 501);
    EXPECT_TRUE(items[2]->isCheckable());
    // A second reply (after a reconnection) replaces the entries instead of adding more.
    f.doc.OnPortInfo("1;Only;");
    int ports = 0;
    for (QAction* item : menu->actions()) {
        // Port entries are recognised by their data value, so this counts only the port entries
        // left after the second reply.
        ports += item->data().toInt() >= 500 ? 1 : 0;
    }
    EXPECT_EQ(ports, 1);
}

TEST(Document, MinuteTickCountsTheBeaconDown) {
    struct Case {
        const char* name;
        std::optional<int> posEvery;
        std::vector<int> countdown;  // after each tick
    };
    const Case cases[] = {
        {"Default", std::nullopt, {30, 29, 28}},
        {"EveryThree", 3, {3, 2, 1, 3, 2, 1, 3}},
        // Zero: no beacon, and the countdown keeps falling for the rest of the run.
        {"Off", 0, {0, -1, -2, -3}},
    };
    for (const Case& c : cases) {
        DocumentFixture f;
        if (c.posEvery) {
            f.profile.WriteInt("SETTINGS", "POSEVERY", *c.posEvery);
        }
        // The countdown starts at 1, so the first tick sends and reloads it from POSEVERY, which
        // is 30 when unset. Each later tick takes one off, and a tick that finds 1 reloads it
        // again; every 3 therefore gives 3, 2, 1, 3.
        EXPECT_EQ(f.doc.BeaconCountdown(), 1) << c.name;
        for (size_t i = 0; i < c.countdown.size(); ++i) {
            f.doc.OnMinuteTick();
            EXPECT_EQ(f.doc.BeaconCountdown(), c.countdown[i]) << c.name << " tick " << i;
        }
    }
}

TEST(Document, RetryQuestionUntilTheOperatorDeclines) {
    int asked = 0;
    // With no engine port every connection fails. The answer is yes to the first two questions and
    // no to the third, so the question is asked exactly three times.
    DocumentFixture f(std::nullopt, [&] { return ++asked < 3; });
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(f.doc.GetSocket(), nullptr);
    EXPECT_FALSE(f.doc.IsConnected());
    f.doc.SendPacketUn("nothing", "N0CALL", "QEL", "", 0);  // skipped, no crash
}

TEST(Document, MonitoredFramesFromTheEngineReachTheDocument) {
    EngineSimProcess sim({QStringLiteral("--ports"), QStringLiteral("2;Port1;Port2;")});
    DocumentFixture f(sim.Port());
    ASSERT_TRUE(f.doc.IsConnected());
    // The port reply arrives after connecting, so the test waits for the table instead of reading
    // it at once.
    ASSERT_TRUE(WaitFor([&] { return f.doc.Ports().Count() == 2; }));
    // Monitoring is on: an injected frame reaches the monitor.
    ASSERT_TRUE(WaitFor([&] { return sim.ReceivedOfKind(QStringLiteral("m")).size() == 1; }));
    sim.Command(QStringLiteral("inject N0CALL>APRS,WIDE1-1:>status text here"));
    MonitorView* monitor = f.doc.GetMonitorView();
    ASSERT_TRUE(WaitFor(
        [&] { return monitor->PlainText().contains(QStringLiteral(">status text here")); }));
    EXPECT_TRUE(
        monitor->PlainText().contains(QStringLiteral(" 1:Fm N0CALL To APRS Via WIDE1-1 <UI")));
}

TEST(Document, ClosingTheFrameSavesTheTabAndClosesTheLink) {
    EngineSimProcess sim;
    DocumentFixture f(sim.Port());
    ASSERT_TRUE(f.doc.IsConnected());
    f.frame.SelectTab(2);
    // Closing stores the selected tab under STATUS/ACTIVE and drops the socket, which GetSocket
    // then reports as null.
    f.frame.close();
    EXPECT_EQ(f.profile.ReadInt("STATUS", "ACTIVE", -1), 2);
    EXPECT_EQ(f.doc.GetSocket(), nullptr);
}

}  // namespace
}  // namespace vuzeve

namespace vuzeve {
namespace {

TEST(Document, TheRetryQuestionIsAskedInItsOwnWords) {
    MemoryProfile profile;
    ManualClock clock;
    CVuzeveDoc doc(profile, clock);
    // Listening and then closing yields a loopback port with nobody on it, so connecting is
    // refused at once.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    doc.SetEngineOverride({QStringLiteral("127.0.0.1"), port});
    CMainFrame frame(doc);
    QString asked;
    int boxes = 0;
    // Answer the modal box the way an operator would: No.
    QTimer answer;
    // Every 20 ms the timer looks for an active modal box, which can only appear while the box's
    // own event loop runs. It records the box text and presses No.
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = box->text();
            ++boxes;
            box->button(QMessageBox::No)->click();
        }
    });
    answer.start(20);
    doc.OnNewDocument(frame, frame.FirstMapView());
    // One No ends the retries after the first failure, so exactly one box is seen.
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(asked, QStringLiteral("Failed to connect to QEL Packet Engine\nTry again?"));
    EXPECT_EQ(doc.GetSocket(), nullptr);
}

}  // namespace
}  // namespace vuzeve
