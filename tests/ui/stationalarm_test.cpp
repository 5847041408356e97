// "Alarm" of a station's menu: the mark from the map and the station list, the notice when a
// marked station is heard again, "Show on Map", and the marks kept for the next start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/alarmnotice.h"
#include "app/commandids.h"
#include "aprs/stationdatabase.h"
#include "aprsisfixture.h"
#include "documentfixture.h"
#include "engine/monitortext.h"
#include "map/vuzeveview.h"
#include "mapfixture.h"
#include "messaging/msgview.h"
#include "stationlistmenu.h"
#include "views/stationlistmodel.h"
#include "views/stationlistview.h"
#include "views/stationsortproxy.h"

namespace vuzeve {
namespace {

using test::ChooseOnStationListMenu;
using test::DocumentFixture;
using test::MapFixture;

// Builds the engine's monitor text for a frame from call, via WIDE1-1. Its information is a
// position report marked with "!" followed by the comment On air, so repeating the same call and
// position gives the same frame.
std::string Frame(const char* call, const char* position) {
    return FormatEngineMonitorText(0, call, "APRS", "WIDE1-1",
                                   std::string("!") + position + ">On air", 12, 0, 0);
}

// Right-clicks the map at a client point and chooses `command` of the station menu; returns
// whether the menu showed "Alarm" checked.
bool ChooseOnStationMenu(CVuzeveView& view, QPoint at, int command) {
    // The menu runner replaces the popup. It records the Alarm action's state, then triggers the
    // first enabled action whose data equals command. The tests pass 0 to read the state without
    // choosing anything.
    bool alarmChecked = false;
    view.SetMenuRunner([&](QMenu& menu, const QPoint&) {
        for (QAction* action : menu.actions()) {
            if (action->data().toInt() == cmd::kStationAlarm) {
                alarmChecked = action->isCheckable() && action->isChecked();
            }
        }
        for (QAction* action : menu.actions()) {
            if (action->data().toInt() == command && action->isEnabled()) {
                action->trigger();
                return;
            }
        }
    });
    // The event goes straight to the viewport at the client point, so the menu has run and
    // alarmChecked is set before sendEvent returns.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    return alarmChecked;
}

TEST(StationAlarm, MarkedOnTheMapAndToldWithoutBlockingWhenHeardAgain) {
    MapFixture m(QSize(2000, 1000));  // 100 pixels per degree: the map scrolls
    m.f.doc.OnMonitoredFrame(Frame("N0CALL-9", "4500.00N/01000.00E"), 0, 0);  // pixel (1000, 500)
    m.f.doc.OnMonitoredFrame(Frame("DB0HML", "4600.00N/00900.00E"), 0, 0);
    const int id = m.Stations().FindByCall("N0CALL-9")->Id();
    const int other = m.Stations().FindByCall("DB0HML")->Id();
    AlarmNotice& notice = *m.f.frame.Notice();
    EXPECT_FALSE(notice.isVisibleTo(&m.f.frame));

    // Scrolled to (600, 200), the client point (400, 300) is map pixel (1000, 500), where N0CALL-9
    // is.
    m.view->ScrollTo(QPoint(600, 200));
    // This returns false because the menu showed Alarm unchecked before this choice set the mark.
    EXPECT_FALSE(ChooseOnStationMenu(*m.view, {400, 300}, cmd::kStationAlarm));
    EXPECT_TRUE(m.f.doc.Alarms().IsSet("N0CALL-9"));
    EXPECT_TRUE(ChooseOnStationMenu(*m.view, {400, 300}, 0));  // shown checked now
    m.f.doc.Alarms().Set("DB0HML", true);
    m.view->ScrollTo(QPoint(0, 0));
    // Another tab is shown when the station is heard.
    m.f.doc.ActivateView(m.f.doc.IndexOfView(m.f.doc.GetMsgView()));
    // The test clock moves on one minute, so the notice reads 12:01 UTC.
    m.f.clock.AdvanceSeconds(60);

    m.f.doc.OnMonitoredFrame(Frame("UNMARKED", "4500.00N/01100.00E"), 0, 0);
    EXPECT_FALSE(notice.isVisibleTo(&m.f.frame));
    EXPECT_EQ(m.f.frame.AttentionRequests(), 0);

    m.f.doc.OnMonitoredFrame(Frame("N0CALL-9", "4500.00N/01000.00E"), 0, 0);
    EXPECT_TRUE(notice.isVisibleTo(&m.f.frame));
    EXPECT_EQ(notice.StationId(), id);
    EXPECT_EQ(notice.Text(), QStringLiteral("Alarm: N0CALL-9 heard at 12:01 UTC"));
    EXPECT_EQ(m.f.frame.statusBar()->currentMessage(), notice.Text());
    EXPECT_EQ(m.f.frame.AttentionRequests(), 1);
    // The notice is not a modal box, so nothing waits for an answer.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Digipeated copies are one hearing; another marked station, from the internet gateway,
    // takes the one notice over.
    m.f.clock.AdvanceSeconds(2);
    // Two seconds later, the same frame counts as the same hearing: there is no new attention
    // request.
    m.f.doc.OnMonitoredFrame(Frame("N0CALL-9", "4500.00N/01000.00E"), 0, 0);
    EXPECT_EQ(m.f.frame.AttentionRequests(), 1);
    // DB0HML's notice replaces N0CALL-9's in the one notice widget and asks for attention again.
    m.f.doc.OnMonitoredFrame(Frame("DB0HML", "4600.00N/00900.00E"), 0, 1);
    EXPECT_EQ(notice.StationId(), other);
    EXPECT_EQ(m.f.frame.AttentionRequests(), 2);
    EXPECT_EQ(m.f.frame.findChildren<AlarmNotice*>().size(), 1);
    m.f.clock.AdvanceSeconds(30);
    // Thirty seconds later, N0CALL-9 counts as a new hearing and takes the notice back.
    m.f.doc.OnMonitoredFrame(Frame("N0CALL-9", "4500.00N/01000.00E"), 0, 0);
    EXPECT_EQ(notice.StationId(), id);

    // "Show on Map": the map tab, centred on the station.
    notice.ShowButton()->click();
    EXPECT_FALSE(notice.isVisibleTo(&m.f.frame));
    EXPECT_EQ(m.f.doc.GetActiveMapView(), m.view);
    QApplication::processEvents();  // the map has the notice's room now
    const QSize area = m.view->viewport()->size();
    // Centred means the station's pixel (1000, 500) minus half the viewport. For example, a 600 ×
    // 400 viewport scrolls to (700, 300).
    EXPECT_EQ(m.view->ScrollPosition(), QPoint(1000 - area.width() / 2, 500 - area.height() / 2));

    // Closed without going anywhere.
    m.f.clock.AdvanceSeconds(30);
    m.f.doc.OnMonitoredFrame(Frame("N0CALL-9", "4500.00N/01000.00E"), 0, 0);
    ASSERT_TRUE(notice.isVisibleTo(&m.f.frame));
    m.view->ScrollTo(QPoint(0, 0));
    notice.CloseButton()->click();
    EXPECT_FALSE(notice.isVisibleTo(&m.f.frame));
    // Close only hides the notice; the scroll position stays where it was.
    EXPECT_EQ(m.view->ScrollPosition(), QPoint(0, 0));

    // Turned off again on the menu: heard, nothing told.
    m.view->ScrollTo(QPoint(600, 200));
    // Choosing Alarm on a marked station clears the mark.
    ChooseOnStationMenu(*m.view, {400, 300}, cmd::kStationAlarm);
    EXPECT_FALSE(m.f.doc.Alarms().IsSet("N0CALL-9"));
    m.f.clock.AdvanceSeconds(30);
    m.f.doc.OnMonitoredFrame(Frame("N0CALL-9", "4500.00N/01000.00E"), 0, 0);
    EXPECT_FALSE(notice.isVisibleTo(&m.f.frame));
}

// "Show on Map" for a station off every open map: the best map of the Maps folder in a new
// tab, or, with none that holds it, a note instead.
TEST(StationAlarm, ShowOnMapOpensTheBestMapOrSaysThereIsNone) {
    test::CurrentFolder home;
    // The test runs in a temporary current folder with a Maps subfolder, where maps are looked
    // for.
    ASSERT_TRUE(QDir().mkpath(home.File(QStringLiteral("Maps"))));
    test::TempDir unused;
    // The detail map spans 32N 9E to 28N 13E. It is written in another folder, and its .bmp and
    // .inf files are copied into Maps.
    const QString detail = test::WriteMap(unused, "detail", QSize(400, 400), "32.00.00N,009.00.00E",
                                          "28.00.00N,013.00.00E");
    for (const char* extension : {".bmp", ".inf"}) {
        ASSERT_TRUE(
            QFile::copy(QString::fromStdString(unused.File("detail")) + QLatin1String(extension),
                        home.File(QStringLiteral("Maps/detail")) + QLatin1String(extension)));
    }
    MapFixture m;
    m.f.doc.Alarms().Set("FARAWAY", true);
    m.f.doc.Alarms().Set("NOWHERE", true);
    // FARAWAY at 30N 11E lies inside the detail map, and NOWHERE at 10S 50W lies on no map.
    // NOWHERE is heard last, so it holds the notice.
    m.f.doc.OnMonitoredFrame(Frame("FARAWAY", "3000.00N/01100.00E"), 0, 0);  // off the test map
    m.f.doc.OnMonitoredFrame(Frame("NOWHERE", "1000.00S/05000.00W"), 0, 0);
    AlarmNotice& notice = *m.f.frame.Notice();

    ASSERT_EQ(notice.StationId(), m.Stations().FindByCall("NOWHERE")->Id());
    const int tabs = m.f.frame.TabCount();
    notice.ShowButton()->click();
    // No map holds NOWHERE, so no tab is added, the current map stays active and the status bar
    // says so.
    EXPECT_EQ(m.f.frame.TabCount(), tabs);
    EXPECT_EQ(m.f.doc.GetActiveMapView(), m.view);
    EXPECT_EQ(m.f.frame.statusBar()->currentMessage(), QStringLiteral("No map shows NOWHERE"));

    m.f.clock.AdvanceSeconds(30);
    // Thirty seconds later, FARAWAY is heard again and takes the notice. Show on Map then opens
    // the detail map in a new tab.
    m.f.doc.OnMonitoredFrame(Frame("FARAWAY", "3000.00N/01100.00E"), 0, 0);
    notice.ShowButton()->click();
    CVuzeveView* opened = m.f.doc.GetActiveMapView();
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, m.view);
    EXPECT_EQ(m.f.frame.TabCount(), tabs + 1);
    EXPECT_TRUE(opened->MapName().endsWith(QStringLiteral("Maps/detail.bmp")));
}

TEST(StationAlarm, MarksHoldAcrossARestart) {
    MemoryProfile kept;
    {
        DocumentFixture f;
        f.doc.OnMonitoredFrame(Frame("N0CALL-9", "4500.00N/01000.00E"), 0, 0);
        f.doc.Alarms().Toggle("N0CALL-9");
        // The profile is copied before the first document goes away. The second fixture's third
        // argument loads it into a fresh profile.
        kept = f.profile;
    }
    DocumentFixture f(
        std::nullopt, [] { return false; }, [&](MemoryProfile& profile) { profile = kept; });
    EXPECT_TRUE(f.doc.Alarms().IsSet("N0CALL-9"));
    f.doc.OnMonitoredFrame(Frame("N0CALL-9", "4500.00N/01000.00E"), 0, 0);
    EXPECT_TRUE(f.frame.Notice()->isVisibleTo(&f.frame));
    EXPECT_TRUE(f.frame.Notice()->Text().contains(QStringLiteral("N0CALL-9")));
}

TEST(StationAlarm, MarkedFromTheStationList) {
    DocumentFixture f;
    // The frame is sized and shown so that the station list lays out rows for its menu.
    f.frame.resize(800, 600);
    f.frame.show();
    StationListView& view = *f.doc.GetStationListView();
    f.doc.ActivateView(f.doc.IndexOfView(&view));
    f.doc.OnMonitoredFrame(Frame("N0CALL-9", "4500.00N/01000.00E"), 0, 0);
    // Lets the list take in the new station before the row count is checked.
    QApplication::processEvents();
    ASSERT_EQ(view.Proxy()->rowCount(), 1);

    // The offered items change from Alarm+; to Alarm+*; once the mark is set. An empty name
    // chooses nothing and only reads the menu.
    QString offered = ChooseOnStationListMenu(view, QStringLiteral("Alarm"));
    EXPECT_TRUE(offered.contains(QStringLiteral("Alarm+;"))) << offered.toStdString();
    EXPECT_TRUE(f.doc.Alarms().IsSet("N0CALL-9"));
    offered = ChooseOnStationListMenu(view, QString());
    EXPECT_TRUE(offered.contains(QStringLiteral("Alarm+*;"))) << offered.toStdString();

    f.clock.AdvanceSeconds(60);
    f.doc.OnMonitoredFrame(Frame("N0CALL-9", "4500.00N/01000.00E"), 0, 0);
    EXPECT_TRUE(f.frame.Notice()->isVisibleTo(&f.frame));

    // Choosing Alarm again clears the mark.
    ChooseOnStationListMenu(view, QStringLiteral("Alarm"));
    EXPECT_FALSE(f.doc.Alarms().IsSet("N0CALL-9"));
}

}  // namespace
}  // namespace vuzeve
