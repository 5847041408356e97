/*
 * Exercises how the document's view list and the main frame's tabs, menus, tool bar, status panes
 * and lamps stay in step, each test on a fresh DocumentFixture. The document starts with five
 * views: the monitor at index 0, the station list at 1 and one map view at 4, so views added later
 * land at index 5 onward. Commands go through the frame's RunCommand, as a menu choice would, or
 * straight to the document where a return value must be checked. ExpectTabsMatchViews checks the
 * invariant every view change must keep. Refusals are read from the fixture's information list,
 * and saved or restored map selections from the STATUS section of its in-memory profile.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "app/commandids.h"
#include "documentfixture.h"
#include "enginesimprocess.h"
#include "gps/gpsview.h"
#include "map/vuzeveview.h"
#include "views/monitorview.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;

// Counts the views that qobject_cast accepts as CVuzeveView map views; it yields null for any
// other view type, so only maps add one.
int MapViewCount(const CVuzeveDoc& doc) {
    int maps = 0;
    for (QWidget* view : doc.Views()) {
        maps += qobject_cast<CVuzeveView*>(view) != nullptr ? 1 : 0;
    }
    return maps;
}

// The views and the tabs always line up, and exactly the active view is shown.
void ExpectTabsMatchViews(const DocumentFixture& f) {
    // One tab per view in the same order, so a tab index is a view index; the ASSERT returns from
    // the helper before the loop below could index past either list.
    ASSERT_EQ(f.frame.TabCount(), f.doc.Views().size());
    // The index of the active view is the tab the frame must have selected; with five start views
    // and a new map active it is 5.
    const int active = f.doc.IndexOfView(f.doc.GetActiveView());
    EXPECT_EQ(f.frame.SelectedTab(), active);
    // Each view is visible exactly when it is the active one; the streamed index names the failing
    // view.
    for (int i = 0; i < f.doc.Views().size(); ++i) {
        EXPECT_EQ(f.doc.Views()[i]->isVisible(), i == active) << i;
    }
}

// kNewFrame appends a map view after the five start views, so its tab is index 5 and the count
// goes to 6; the new view holds no map yet, is titled Untitled and becomes the active map view.
TEST(ViewManagement, NewFrameAddsAnUntitledMapTabAndShowsIt) {
    DocumentFixture f;
    // The frame is shown so that isVisible in ExpectTabsMatchViews reflects each view's own state;
    // under a hidden window every child reads as invisible.
    f.frame.show();
    f.frame.RunCommand(cmd::kNewFrame);
    ASSERT_EQ(f.frame.TabCount(), 6);
    EXPECT_EQ(f.frame.TabText(5), QStringLiteral("Untitled"));
    EXPECT_EQ(f.doc.GetActiveMapView(), f.doc.Views()[5]);
    ExpectTabsMatchViews(f);
}

// Two new frames give maps at 4, 5 and 6; closing 5 moves the view at 6 down to 5, and that same
// tab index, now holding it, must stay selected and become the active view.
TEST(ViewManagement, ClosingTheMiddleMapTabSelectsTheOneThatTookItsPlace) {
    DocumentFixture f;
    f.frame.show();
    f.frame.RunCommand(cmd::kNewFrame);
    f.frame.RunCommand(cmd::kNewFrame);
    // Kept by pointer because its index changes from 6 to 5 when tab 5 closes.
    QWidget* formerSix = f.doc.Views()[6];
    // Selecting through the tab bar also checks that a tab change moves the document's active
    // view, which the ASSERT confirms before the close.
    f.frame.TabBar()->setCurrentIndex(5);  // as the operator's click does
    ASSERT_EQ(f.doc.IndexOfView(f.doc.GetActiveView()), 5);

    f.frame.RunCommand(cmd::kClose);

    // A permitted close shows no information message.
    EXPECT_TRUE(f.information.isEmpty());
    EXPECT_EQ(f.frame.TabCount(), 6);
    EXPECT_EQ(f.frame.SelectedTab(), 5);
    EXPECT_EQ(f.doc.GetActiveView(), formerSix);
    ExpectTabsMatchViews(f);
}

// With maps at 4 and 5 and the new one active, closing it leaves no tab at index 5, so the map at
// 4 becomes active.
TEST(ViewManagement, ClosingTheLastTabShowsTheOneBeforeIt) {
    DocumentFixture f;
    f.frame.show();
    f.frame.RunCommand(cmd::kNewFrame);
    // Taken before the close so the pointer can be compared after the list shrinks.
    QWidget* first = f.doc.Views()[4];
    f.frame.RunCommand(cmd::kClose);
    EXPECT_EQ(f.frame.TabCount(), 5);
    EXPECT_EQ(f.doc.GetActiveView(), first);
    ExpectTabsMatchViews(f);
}

// CloseActiveMapView returns -1 when it refuses, shows exactly one information message and leaves
// the five tabs and the active view unchanged: the views at 0 and 1 are no maps, and the map at 4
// is the only one.
TEST(ViewManagement, CloseRefusals) {
    const struct {
        const char* name;
        int activeTab;
        const char* message;
    } cases[] = {
        {"MonitorIsNoMap", 0, "You can Close only Map Views!"},
        {"StationListIsNoMap", 1, "You can Close only Map Views!"},
        {"OnlyMapView", 4, "You need at Least a Map View!"},
    };
    for (const auto& c : cases) {
        // A fresh fixture per case, so neither messages nor the active view of one case carry into
        // the next.
        DocumentFixture f;
        f.frame.show();
        f.doc.ActivateView(c.activeTab);
        QWidget* active = f.doc.GetActiveView();
        // Called on the document rather than through RunCommand so its -1 refusal value can be
        // checked.
        EXPECT_EQ(f.doc.CloseActiveMapView(), -1) << c.name;
        ASSERT_EQ(f.information.size(), 1) << c.name;
        EXPECT_EQ(f.information[0], QString::fromLatin1(c.message)) << c.name;
        EXPECT_EQ(f.frame.TabCount(), 5) << c.name;
        EXPECT_EQ(f.doc.GetActiveView(), active) << c.name;
    }
}

// Toggling kGpsView opens the GPS view as tab 5 and checks the toggle action; closing it through
// CloseActiveMapView returns its index 5, clears GetGpsView and unchecks the toggle, leaving the
// map at 4 active.
TEST(ViewManagement, GpsViewOpensAsATabAndClosesWithoutLeavingAHole) {
    DocumentFixture f;
    f.frame.show();
    // The toggle action is held so its checked state can be followed through both the open and the
    // close.
    QAction* toggle = f.frame.CommandAction(cmd::kGpsView);
    f.frame.RunCommand(cmd::kGpsView);
    ASSERT_NE(f.doc.GetGpsView(), nullptr);
    EXPECT_EQ(f.frame.TabText(5), QStringLiteral("GPS"));
    EXPECT_EQ(f.doc.GetActiveView(), f.doc.GetGpsView());
    EXPECT_TRUE(toggle->isChecked());
    ExpectTabsMatchViews(f);

    // "Close" on the GPS tab closes it like the toggle; the map before it is shown.
    EXPECT_EQ(f.doc.CloseActiveMapView(), 5);
    // The GPS view is gone from the document, not just hidden.
    EXPECT_EQ(f.doc.GetGpsView(), nullptr);
    EXPECT_EQ(f.doc.GetActiveView(), f.doc.Views()[4]);
    EXPECT_FALSE(toggle->isChecked());
    ExpectTabsMatchViews(f);
}

// Saving writes MAPVIEW0, MAPVIEW1 and so on for map views only, in view order: three stale
// entries are seeded, two maps and the GPS view exist, and MAPVIEW2 must read back as the default
// "0" rather than the old entry or anything for the GPS view.
TEST(ViewManagement, SavingWritesMapViewsOnly) {
    DocumentFixture f;
    f.profile.WriteText("STATUS", "MAPVIEW0", "Maps/old.jpg");
    f.profile.WriteText("STATUS", "MAPVIEW1", "Maps/old1.jpg");
    f.profile.WriteText("STATUS", "MAPVIEW2", "Maps/old2.jpg");
    f.frame.FirstMapView().LoadMap(QStringLiteral("Maps/a.jpg"));
    f.frame.RunCommand(cmd::kNewFrame);
    static_cast<CVuzeveView*>(f.doc.Views()[5])->LoadMap(QStringLiteral("Maps/b.gif"));
    // The GPS view opens after both maps, so a save that wrote every view would produce a
    // MAPVIEW2.
    f.doc.ToggleGpsView();

    f.frame.RunCommand(cmd::kSaveMapSelections);

    EXPECT_EQ(f.profile.ReadText("STATUS", "MAPVIEW0", "0"), "Maps/a.jpg");
    EXPECT_EQ(f.profile.ReadText("STATUS", "MAPVIEW1", "0"), "Maps/b.gif");
    EXPECT_EQ(f.profile.ReadText("STATUS", "MAPVIEW2", "0"), "0");
}

// Profile entries seeded before the document is built decide the restored maps and the selected
// tab. Two maps make six tabs, 0 to 5, so an ACTIVE of 9 or -3 ends on tab 5; without saved maps
// there are five tabs, so 7 ends on 4, and with no ACTIVE tab 4 is chosen.
TEST(ViewManagement, RestoringMapViewsAndTheSelectedTab) {
    const struct {
        const char* name;
        std::vector<std::string> maps;
        std::optional<int> active;
        int expectedTab;
    } cases[] = {
        {"NothingSaved", {}, std::nullopt, 4},
        {"NothingSavedMonitorWasSelected", {}, 0, 0},
        {"TwoMapsFirstSelected", {"Maps/a.jpg", "Maps/b.jpg"}, 4, 4},
        {"TwoMapsStationListSelected", {"Maps/a.jpg", "Maps/b.jpg"}, 1, 1},
        {"ActiveBeyondTheTabs", {"Maps/a.jpg", "Maps/b.jpg"}, 9, 5},
        {"ActiveNegative", {"Maps/a.jpg", "Maps/b.jpg"}, -3, 5},
        {"ActiveBeyondWithoutSavedMaps", {}, 7, 4},
    };
    for (const auto& c : cases) {
        // The lambda runs on the fixture's profile before the document restores from it, so the
        // saved state is in place when the document reads it.
        DocumentFixture f(
            std::nullopt, [] { return false; },
            [&](MemoryProfile& profile) {
                for (size_t i = 0; i < c.maps.size(); ++i) {
                    profile.WriteText("STATUS", "MAPVIEW" + std::to_string(i), c.maps[i]);
                }
                if (c.active) {
                    profile.WriteInt("STATUS", "ACTIVE", *c.active);
                }
            });
        // At least one map view exists even when nothing was saved, hence the maximum of 1 and the
        // saved count.
        EXPECT_EQ(MapViewCount(f.doc), std::max<int>(1, static_cast<int>(c.maps.size()))) << c.name;
        for (size_t i = 0; i < c.maps.size(); ++i) {
            // Restored maps follow the four non-map start slots, so saved map i lands at view 4 +
            // i.
            auto* map = qobject_cast<CVuzeveView*>(f.doc.Views()[4 + static_cast<int>(i)]);
            ASSERT_NE(map, nullptr) << c.name;
            EXPECT_EQ(map->MapName().toStdString(), c.maps[i]) << c.name;
        }
        EXPECT_EQ(f.frame.SelectedTab(), c.expectedTab) << c.name;
        EXPECT_EQ(f.doc.IndexOfView(f.doc.GetActiveView()), c.expectedTab) << c.name;
        // The tab bar must have grown along with any extra restored views.
        EXPECT_EQ(f.frame.TabCount(), f.doc.Views().size()) << c.name;
    }
}

// Checks the six top-level menus in order, the Monitor submenu, and for each command its action
// text, its enabled state after UpdateCommandStates, and that it is attached to at least one menu
// or tool bar.
TEST(MainFrame, MenusHoldEveryCommandAndUnbuiltOnesAreDisabled) {
    DocumentFixture f;
    const QStringList menus = [&] {
        QStringList titles;
        for (QAction* top : f.frame.menuBar()->actions()) {
            // Ampersands mark mnemonics in menu titles and are removed so the plain names compare.
            titles << top->text().remove(u'&');
        }
        return titles;
    }();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("File"), QStringLiteral("Edit"),
                                  QStringLiteral("View"), QStringLiteral("Actions"),
                                  QStringLiteral("Objects"), QStringLiteral("Help")}));
    // The "Monitor" submenu is the fifth entry of the third menu.
    QMenu* view = f.frame.menuBar()->actions()[2]->menu();
    // Guards the dereferencing of the submenu entry before its text is read.
    ASSERT_NE(view->actions()[4]->menu(), nullptr);
    EXPECT_EQ(view->actions()[4]->text(), QStringLiteral("Monitor"));

    const struct {
        int id;
        const char* text;
        bool enabled;
    } commands[] = {
        {cmd::kNewFrame, "New Frame", true},
        {cmd::kClose, "Close", true},
        {cmd::kSaveMapSelections, "Save Current Map Selections", true},
        {cmd::kGpsView, "GPS View", true},
        {cmd::kMonitorAllPorts, "All Ports", true},
        {cmd::kHelp, "Help", true},
        {cmd::kAppAbout, "About", true},
        {cmd::kAppExit, "Exit", true},
        {cmd::kTxPosition, "TX Position", true},
        {cmd::kConnectAprsServer, "Connect To APRS Server ...", true},
        // Served by the map view, which has no picture yet and no station chosen.
        {cmd::kLoadMap, "Load Map...", true},
        {cmd::kEagleEye, "Eagle Eye", true},
        {cmd::kZoomIn, "Zoom In", false},
        {cmd::kFindBestMap, "Find Best Map", false},
        {cmd::kFilePrint, "Print...", false},
        {cmd::kFilePrintSetup, "Print Setup...", true},
        {cmd::kProperties, "Properties ...", true},
        {cmd::kSetup, "Setup ...", true},
        {cmd::kSetupStation, "Setup Station ...", true},
        {cmd::kNewObject, "New Object ...", true},
        // Nothing to edit or delete before the first object.
        {cmd::kEditObject, "Edit Object ...", false},
        {cmd::kDeleteObject, "Delete Object ...", false},
        {cmd::kLiveUpdate, "Live Update ...", true},
        {cmd::kUseMapPoint, "Use External Map (KML)", true},
        {cmd::kStopExternalMap, "Stop External Map", false},  // nothing to stop yet
    };
    // Enabled states are computed by UpdateCommandStates, so it runs before any isEnabled is read.
    f.frame.UpdateCommandStates();
    for (const auto& c : commands) {
        QAction* action = f.frame.CommandAction(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->text(), QString::fromLatin1(c.text)) << c.id;
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.text;
        // associatedObjects is empty for an action added to no widget.
        EXPECT_FALSE(action->associatedObjects().isEmpty()) << c.text << " is in no menu";
    }
}

// The page setup dialog is modal and blocks RunCommand, so a 20 ms timer firing inside its event
// loop finds it as the active modal widget, records the QPrinter it edits and rejects it, which
// lets RunCommand return.
TEST(MainFrame, PrintSetupChoosesThePageOfTheProgramsPrinter) {
    DocumentFixture f;
    QPrinter* edited = nullptr;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        if (auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget())) {
            edited = dialog->printer();
            dialog->reject();
        }
    });
    answer.start(20);
    f.frame.RunCommand(cmd::kFilePrintSetup);
    // Compared by address: the dialog must edit the document's own printer object.
    EXPECT_EQ(edited, &f.doc.Printer());
}

// Records each tool bar entry as the command id in its action data, with 0 for a separator, and
// compares the whole sequence; every non-separator button must carry an icon.
TEST(MainFrame, ToolBarButtonsInOrderWithIcons) {
    DocumentFixture f;
    auto* toolBar = f.frame.findChild<QToolBar*>(QStringLiteral("toolBar"));
    ASSERT_NE(toolBar, nullptr);
    QList<int> ids;
    for (QAction* action : toolBar->actions()) {
        // A separator carries no command id, so 0 stands in the sequence where the bar has a gap.
        ids << (action->isSeparator() ? 0 : action->data().toInt());
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
        }
    }
    EXPECT_EQ(ids, (QList<int>{cmd::kNewFrame, cmd::kLoadMap, cmd::kFilePrint, cmd::kProperties, 0,
                               cmd::kZoomOut, cmd::kZoomIn, cmd::kOriginalSize, cmd::kFitToWindow,
                               0, cmd::kDistanceMode, cmd::kPanMode, cmd::kEagleEye, 0,
                               cmd::kDrawCoverage, 0, cmd::kTxPosition, 0, cmd::kAppAbout}));
}

// SetAboutBox replaces the dialog with a counter so the command is observed without a modal
// window. The own position is degrees plus minutes over 60: 40 and 35.90 minutes gives 40.598333,
// 22 and 58.20 gives 22.97.
TEST(MainFrame, AboutBoxAndStatusPanes) {
    DocumentFixture f;
    int shown = 0;
    f.frame.SetAboutBox([&] { ++shown; });
    f.frame.RunCommand(cmd::kAppAbout);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(f.frame.StationPaneText(), QStringLiteral("0 Stations"));
    // The mouse has not been over the map yet: no position, no distance.
    EXPECT_TRUE(f.frame.PositionPaneText().isEmpty());
    EXPECT_TRUE(f.frame.DistancePaneText().isEmpty());
    // Switching to the monitor view must not make a position appear.
    f.doc.ActivateView(0);
    EXPECT_TRUE(f.frame.PositionPaneText().isEmpty());
    EXPECT_DOUBLE_EQ(f.frame.OwnLatitude(), 40.0 + 35.90 / 60.0);
    EXPECT_DOUBLE_EQ(f.frame.OwnLongitude(), 22.0 + 58.20 / 60.0);
}

// Menu and tool bar hints cover the station count only while something points at them.
TEST(MainFrame, HintsLeaveTheStationPaneWhenNothingPointsAtThem) {
    DocumentFixture f;
    // A real, exposed window is needed for pointer moves and hover state to reach the widgets.
    f.frame.resize(1000, 700);
    f.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.frame));
    QStatusBar* bar = f.frame.statusBar();
    auto* stations = f.frame.findChild<QLabel*>(QStringLiteral("stationPane"));
    ASSERT_NE(stations, nullptr);
    // The station count is back when the bar shows no temporary message and the station pane is
    // visible again, still reading 0 Stations.
    const auto hintGone = [&] {
        return bar->currentMessage().isEmpty() && stations->isVisible() &&
               f.frame.StationPaneText() == u"0 Stations";
    };
    // kHintCheckMs is the frame's check period; the 100 ms margin absorbs timer lateness.
    const int checks = CMainFrame::kHintCheckMs + 100;  // a check has run

    // On a tool bar button its hint stays; off it, the station count is back.
    auto* toolBar = f.frame.findChild<QToolBar*>(QStringLiteral("toolBar"));
    QWidget* newFrame = toolBar->widgetForAction(f.frame.CommandAction(cmd::kNewFrame));
    // The pointer's buttons are the application's: let go of one another test left down,
    // or the moves below go to the widget that holds it.
    for (const Qt::MouseButton held : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (QGuiApplication::mouseButtons().testFlag(held)) {
            QTest::mouseRelease(f.frame.centralWidget(), held);
        }
    }
    // Starting on the central widget makes the next move an entry onto the button.
    QTest::mouseMove(f.frame.centralWidget(), QPoint(300, 300));
    QTest::mouseMove(newFrame, QPoint(5, 5));
    EXPECT_TRUE(newFrame->underMouse());
    // Waiting past a check shows the frame keeps a hint while the pointer is still on its source.
    QTest::qWait(checks);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("New Frame"));
    EXPECT_FALSE(stations->isVisible());
    QTest::mouseMove(f.frame.centralWidget(), QPoint(300, 300));
    // Leaving the button restores the count at once, without waiting for a check.
    EXPECT_TRUE(hintGone());

    // An open menu keeps the hint of its highlighted entry, also when the keyboard chose it.
    QMenu* file = f.frame.menuBar()->actions().first()->menu();
    file->popup(f.frame.mapToGlobal(QPoint(10, 10)));
    // setActiveAction highlights the entry as the keyboard would, with the pointer elsewhere.
    file->setActiveAction(f.frame.CommandAction(cmd::kNewFrame));
    QTest::qWait(checks);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("New Frame"));
    file->close();
    // Polled with a 2000 ms bound, giving the frame time to restore the pane after the menu
    // closes.
    EXPECT_TRUE(WaitFor(hintGone, 2000));

    // A hint whose taking away never came goes by itself; a note of the program shown
    // meanwhile stays.
    QStatusTipEvent print(QStringLiteral("Print"));
    // A status tip sent straight to the frame with no empty tip after it; the frame's periodic
    // check must clear it.
    QApplication::sendEvent(&f.frame, &print);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Print"));
    EXPECT_TRUE(WaitFor(hintGone, 2000));
    QApplication::sendEvent(&f.frame, &print);
    // A message the program shows over a stale hint must survive the next check.
    bar->showMessage(QStringLiteral("Not transmitted"));
    QTest::qWait(checks);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Not transmitted"));
}

// Each StationDecoded restarts the lamp's off delay: decodes 600 ms apart keep it lit throughout,
// and after the last one it must go dark within 3000 ms.
TEST(MainFrame, ReceiveLampStaysOnWhileFramesKeepComing) {
    DocumentFixture f;
    EXPECT_FALSE(f.frame.RxLampOn());
    Q_EMIT f.doc.StationDecoded();
    EXPECT_TRUE(f.frame.RxLampOn());
    // Retriggered before it runs out: it never goes dark in between.
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(600);
        EXPECT_TRUE(f.frame.RxLampOn()) << i;
        Q_EMIT f.doc.StationDecoded();
    }
    EXPECT_TRUE(WaitFor([&] { return !f.frame.RxLampOn(); }, 3000));
}

TEST(MainFrame, GatewayFramesReachTheMonitorByQueuedInvocation) {
    DocumentFixture f;
    // A monitor header line and an info line, each ended by CR; only the info part is looked for
    // in the monitor view.
    const QByteArray text = " 1:Fm N0CALL To APRS <UI pid=F0 Len=12 >[10:00:00]\r>from gateway\r";
    // Invoked by name with a queued connection, so OnGatewayFrame must be invokable through the
    // meta-object system and runs only once WaitFor lets the event loop turn.
    QMetaObject::invokeMethod(&f.frame, "OnGatewayFrame", Qt::QueuedConnection,
                              Q_ARG(QByteArray, text), Q_ARG(int, 0));
    EXPECT_TRUE(WaitFor([&] {
        return f.doc.GetMonitorView()->PlainText().contains(QStringLiteral(">from gateway"));
    }));
}

}  // namespace
}  // namespace vuzeve
