// "Connect To APRS Server ...": the command, its dialog, the status pane and the connection
// again at the next start, against the server stand-in on loopback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/commandids.h"
#include "aprsisfixture.h"
#include "base/programversion.h"
#include "documentfixture.h"
#include "engine/monitortext.h"
#include "enginesimprocess.h"
#include "gateway/dlggateway.h"
#include "gateway/gateway.h"
#include "map/vuzeveview.h"
#include "mapfixture.h"
#include "views/monitorview.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;
using test::StandInServer;

const QByteArray kPosition =
    "DB0HML>APU25N,TCPIP*,qAC,THIRD:=5207.23N/00921.62ErINTERMAR Echolink ReLay 432.850 Mhz";
// A second source, so that the document's station count reaches 2 only after both replayed lines
// have come through the gateway.
const QByteArray kOther =
    "RW6HP>APU25N,TCPIP*,qAC,T2RUSSIA:=4448.25N/04409.41E#op Anatoly A-1000  dr-610 50W digi";

// The login line ends with the running program's version as major.minor, so expected login lines
// are built from this and not from a fixed number.
QString Version() {
    const ProgramVersion version = ProgramVersion::Current();
    return QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
}

// Refreshes the command states first, so the check mark read from the action follows whether a
// gateway runs now and not as of the last refresh.
bool CommandChecked(DocumentFixture& f) {
    f.frame.UpdateCommandStates();
    return f.frame.CommandAction(cmd::kConnectAprsServer)->isChecked();
}

// Answers the modal window of type T that the frame opens, once.
template <typename T>
class ModalAnswer {
public:
    // A modal dialog runs its own event loop inside RunCommand or StartGateway, so the test's next
    // line cannot answer it. This timer fires inside that loop every 20 ms until a modal of type T
    // is active, then stops, counts it and answers. The timer is never restarted, so Seen is at
    // most 1 and a later modal of the same type is left alone.
    explicit ModalAnswer(std::function<void(T&)> answer) {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, answer] {
            if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
                m_timer.stop();
                ++m_seen;
                answer(*modal);
            }
        });
        m_timer.start(20);
    }
    int Seen() const { return m_seen; }

private:
    // Owned by the object, so a ModalAnswer that goes out of scope stops polling and answers
    // nothing afterwards.
    QTimer m_timer;
    int m_seen = 0;
};

// Profile setup for DocumentFixture that sets the station's call. The user field of the login line
// is taken from it, upper-cased, as LogInLineWithAndWithoutFilter shows.
std::function<void(MemoryProfile&)> WithCall(const char* call) {
    return [call](MemoryProfile& profile) { profile.WriteText("SETTINGS", "MYCALL", call); };
}

TEST(GatewayCommand, ChoosesAServerConnectsAndStopsAgain) {
    // The server list file is written into this folder, and the dialog's entries are expected to
    // come from it.
    test::CurrentFolder home;
    StandInServer stand(StandInServer::Defaults({kPosition, kOther}));
    ASSERT_TRUE(stand.started);
    {
        QFile file(home.File(QStringLiteral("RERAzado.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("; our servers\r\n" + stand.Entry(QStringLiteral(";r/1/2/3")).toLatin1() +
                   "\r\nsecond.example:14580\r\n");
    }
    DocumentFixture f(
        std::nullopt, [] { return false; }, WithCall("SV2XYZ-7"));
    EXPECT_FALSE(CommandChecked(f));
    EXPECT_EQ(f.frame.GatewayPaneText(), QStringLiteral("Internet: off"));

    // Cancel: nothing starts.
    {
        // Rejecting the dialog leaves no gateway and an unchecked command.
        ModalAnswer<DlgGateWay> cancel([](DlgGateWay& dialog) { dialog.reject(); });
        f.frame.RunCommand(cmd::kConnectAprsServer);
        EXPECT_EQ(cancel.Seen(), 1);
        EXPECT_EQ(f.frame.Gateway(), nullptr);
        EXPECT_FALSE(CommandChecked(f));
    }
    // OK on the first entry, chosen for us since nothing was chosen before.
    ModalAnswer<DlgGateWay> ok([](DlgGateWay& dialog) {
        EXPECT_EQ(dialog.ServerBox()->currentIndex(), 0);
        dialog.OkButton()->click();
    });
    f.frame.RunCommand(cmd::kConnectAprsServer);
    ASSERT_NE(f.frame.Gateway(), nullptr);
    EXPECT_TRUE(CommandChecked(f));
    ASSERT_TRUE(WaitFor([&] { return f.doc.StationCount() == 2; }));
    // The tail after ';' in the chosen entry becomes the ' filter ...' part of the login line.
    EXPECT_EQ(stand.server.LoginLines(),
              QList<QByteArray>{"user SV2XYZ-7 pass -1 vers Vuzeve " + Version().toLatin1() +
                                " filter r/1/2/3"});
    EXPECT_TRUE(WaitFor([&] {
        return f.doc.GetMonitorView()->PlainText().contains(
            QStringLiteral("GT:Fm DB0HML To APU25N Via MYGATE <UI pid=F0 Len=55 >"));
    }));
    // Waits for the login reply first. The pane shows the entry without its filter tail, while the
    // profile below keeps the whole entry.
    ASSERT_TRUE(WaitFor([&] { return f.frame.GatewayPaneText().contains(u"logresp"); }));
    EXPECT_EQ(f.frame.GatewayPaneText(),
              QStringLiteral("Internet: %1, logresp SV2XYZ-7 unverified, server STANDIN")
                  .arg(stand.Entry()));
    EXPECT_EQ(f.profile.ReadText("STATUS", "RERAZADOR", ""),
              stand.Entry(QStringLiteral(";r/1/2/3")).toStdString());
    EXPECT_EQ(f.profile.ReadInt("STATUS", "GATEWAYON", 0), 1);

    // Chosen again: the gateway stops, without a dialog.
    f.frame.RunCommand(cmd::kConnectAprsServer);
    EXPECT_EQ(f.frame.Gateway(), nullptr);
    EXPECT_FALSE(CommandChecked(f));
    EXPECT_EQ(f.frame.GatewayPaneText(), QStringLiteral("Internet: off"));
    // Read with a default of 1, so a result of 0 proves that the stop wrote the value.
    EXPECT_EQ(f.profile.ReadInt("STATUS", "GATEWAYON", 1), 0);
    EXPECT_TRUE(WaitFor([&] { return stand.server.LoggedInClients() == 0; }));
}

TEST(GatewayCommand, LogInLineWithAndWithoutFilter) {
    StandInServer stand;
    ASSERT_TRUE(stand.started);
    DocumentFixture f(
        std::nullopt, [] { return false; }, WithCall("sv2xyz"));
    const QByteArray login = "user SV2XYZ pass -1 vers Vuzeve " + Version().toLatin1();
    struct Case {
        const char* tail;  // after "127.0.0.1:PORT"
        QByteArray filter;
    };
    // The call is given in lower case and comes out upper-cased in each case. For the empty tail,
    // the own position 4035.90N 02258.20E gives 40 + 35.90/60 = 40.598, written as 40.60, and 22 +
    // 58.20/60 = 22.97, with a radius of 200.
    const Case cases[] = {
        {";r/40.6/22.9/200", " filter r/40.6/22.9/200"},
        // No filter of its own: the stations around the own position (4035.90N 02258.20E).
        {"", " filter r/40.60/22.97/200"},
        // Asked for no filter at all.
        {";", ""},
    };
    for (const Case& c : cases) {
        const int before = static_cast<int>(stand.server.LoginLines().size());
        f.frame.StartGateway(stand.Entry(QString::fromLatin1(c.tail)), false);
        ASSERT_TRUE(WaitFor([&] { return stand.server.LoginLines().size() == before + 1; }))
            << c.tail;
        EXPECT_EQ(stand.server.LoginLines().back(), login + c.filter) << c.tail;
        // Stopped before the next case, so that case logs in on a new connection.
        f.frame.StopGateway();
    }
}

TEST(GatewayCommand, RefusedFirstConnectionIsToldAndTriedAgain) {
    DocumentFixture f;
    // Shortens the retry delays so that at least three attempts come within WaitFor.
    f.frame.SetGatewayTimeScale(0.02);
    const QString entry = QStringLiteral("127.0.0.1:%1").arg(test::ClosedPort());
    QString title;
    QString text;
    ModalAnswer<QMessageBox> box([&](QMessageBox& shown) {
        title = shown.windowTitle();
        text = shown.text();
        shown.accept();
    });
    // With true, the refused first attempt is reported in a message box, which the ModalAnswer
    // above answers.
    f.frame.StartGateway(entry, true);
    ASSERT_TRUE(WaitFor([&] { return box.Seen() == 1; }));
    EXPECT_EQ(title, QStringLiteral("TEST"));
    EXPECT_EQ(text, QStringLiteral("ERROR CONNECTING"));
    // The gateway stays and keeps trying while the command is checked.
    EXPECT_TRUE(CommandChecked(f));
    ASSERT_TRUE(
        WaitFor([&] { return f.frame.Gateway()->GetStatus().state == GateWay::State::Waiting; }));
    EXPECT_TRUE(f.frame.GatewayPaneText().startsWith(
        QStringLiteral("Internet: cannot connect to %1, retry in ").arg(entry)));
    // After three attempts the box has still been shown only once: later failures change the pane
    // text and open no box.
    ASSERT_TRUE(WaitFor([&] { return f.frame.Gateway()->GetStatus().attempts >= 3; }));
    EXPECT_EQ(box.Seen(), 1);
}

TEST(GatewayCommand, ServerClosingKeepsTheCommandCheckedAndConnectsAgain) {
    StandInServer stand(StandInServer::Defaults({kPosition}));
    ASSERT_TRUE(stand.started);
    DocumentFixture f;
    f.frame.SetGatewayTimeScale(0.5);  // the first retry after a second
    f.frame.StartGateway(stand.Entry(), false);
    ASSERT_TRUE(WaitFor([&] { return f.doc.StationCount() == 1; }));
    stand.server.CloseClients();
    ASSERT_TRUE(WaitFor([&] { return f.frame.GatewayPaneText().contains(u"lost, retry in"); }));
    // At the scale of 0.5, the first retry of 2 s unscaled is shown as 1 s.
    EXPECT_EQ(f.frame.GatewayPaneText(),
              QStringLiteral("Internet: connection to %1 lost, retry in 1 s").arg(stand.Entry()));
    EXPECT_TRUE(CommandChecked(f));
    ASSERT_TRUE(WaitFor([&] { return stand.server.LoginLines().size() == 2; }));
    EXPECT_TRUE(WaitFor([&] { return f.frame.GatewayPaneText().contains(u"logresp"); }));
}

TEST(GatewayCommand, OnAtCloseMeansOnAgainAtTheNextStart) {
    StandInServer stand;
    ASSERT_TRUE(stand.started);
    MemoryProfile saved;
    // Copies only the two STATUS keys from the saved profile into a new fixture's profile,
    // standing in for what survives from one start to the next.
    const auto carry = [&saved](MemoryProfile& profile) {
        for (const char* key : {"GATEWAYON", "RERAZADOR"}) {
            profile.WriteText("STATUS", key, saved.ReadText("STATUS", key, ""));
        }
    };
    {
        DocumentFixture f;
        f.profile.WriteText("STATUS", "RERAZADOR", stand.Entry().toStdString());
        f.frame.StartGateway(stand.Entry(), false);
        ASSERT_TRUE(WaitFor([&] { return stand.server.LoginLines().size() == 1; }));
        // Closing the window ends the gateway but leaves GATEWAYON at 1, unlike the StopGateway
        // further down.
        f.frame.close();
        EXPECT_EQ(f.frame.Gateway(), nullptr);
        saved.WriteText("STATUS", "GATEWAYON", f.profile.ReadText("STATUS", "GATEWAYON", ""));
        saved.WriteText("STATUS", "RERAZADOR", f.profile.ReadText("STATUS", "RERAZADOR", ""));
    }
    EXPECT_EQ(saved.ReadInt("STATUS", "GATEWAYON", 0), 1);
    {
        DocumentFixture f(
            std::nullopt, [] { return false; }, carry);
        ASSERT_NE(f.frame.Gateway(), nullptr);
        EXPECT_TRUE(CommandChecked(f));
        ASSERT_TRUE(WaitFor([&] { return stand.server.LoginLines().size() == 2; }));
        // Stopped by the operator before closing: off at the next start.
        f.frame.StopGateway();
        f.frame.close();
        saved.WriteText("STATUS", "GATEWAYON", f.profile.ReadText("STATUS", "GATEWAYON", ""));
    }
    DocumentFixture f(
        std::nullopt, [] { return false; }, carry);
    EXPECT_EQ(f.frame.Gateway(), nullptr);
    EXPECT_FALSE(CommandChecked(f));
}

// The first-time balloon is for stations new on the radio: one new through the gateway gets
// none, while a radio station new at the same moment does.
TEST(GatewayCommand, StationsNewThroughTheGatewayGetNoBalloon) {
    StandInServer stand(
        StandInServer::Defaults({"N0GATE>APRS,TCPIP*,qAC,THIRD:=4500.00N/01000.00E-on the map"}));
    ASSERT_TRUE(stand.started);
    test::MapFixture m;
    QApplication::setActiveWindow(&m.f.frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.f.frame));
    m.f.frame.StartGateway(stand.Entry(), false);
    ASSERT_TRUE(WaitFor([&] { return m.Stations().FindByCall("N0GATE") != nullptr; }));
    // The station counts as new, yet no balloon is shown for it.
    EXPECT_EQ(m.Stations().FindByCall("N0GATE")->isNew, 1);
    EXPECT_FALSE(m.view->IsBalloonShown());
    // A frame formatted as the engine reports a heard radio frame, stamped 12:00:00, goes straight
    // to the document and does bring up the balloon.
    m.f.doc.OnMonitoredFrame(FormatEngineMonitorText(0, "N0RADIO", "APRS", "WIDE1-1",
                                                     "!4510.00N/01010.00E-on air", 12, 0, 0),
                             0, 0);
    EXPECT_TRUE(m.view->IsBalloonShown());
    m.f.frame.StopGateway();
}

}  // namespace
}  // namespace vuzeve
