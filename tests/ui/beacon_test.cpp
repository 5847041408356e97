/*
 * Checks the document's position beacons and outgoing packets while it is connected to a
 * separately running engine simulator that reports two ports. The fixture stores a call, the
 * transmit ports "1,0," and a path in an in-memory profile, declines every retry, points the
 * document at the simulator, and builds the views before the frame attaches, so each test starts
 * connected. Tests act through minute ticks, the transmit command or direct sends. They then read
 * what the simulator received, by kind ("V" for beacons, "M" for other frames), together with the
 * status bar text.
 */
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTcpServer>

#include "app/commandids.h"
#include "app/mainframe.h"
#include "app/vuzevedoc.h"
#include "base/memoryprofile.h"
#include "enginesimprocess.h"
#include "map/vuzeveview.h"

namespace vuzeve {
namespace {

// The document connected to the engine simulator, transmitting on ports 1 and 0.
class BeaconDocumentTest : public ::testing::Test {
protected:
    BeaconDocumentTest() {
        profile.WriteText("SETTINGS", "MYCALL", "DL5TST");
        profile.WriteText("SETTINGS", "RADIOPORTSTX", "1,0,");
        profile.WriteText("SETTINGS", "VIAPATH", "WIDE1-1");
        // Declining the retry question means a failed connection ends construction instead of
        // asking again.
        doc.SetRetryQuestion([] { return false; });
        doc.SetEngineOverride({QStringLiteral("127.0.0.1"), sim.Port()});
        doc.OnNewDocument(frame, frame.FirstMapView());
        frame.AttachDocument();
    }

    QList<QJsonObject> Beacons() const { return sim.ReceivedOfKind(QStringLiteral("V")); }

    // Members are built in declaration order: the simulator is listening before the document is
    // pointed at its port, and the profile and clock exist before the document that holds them.
    EngineSimProcess sim{{QStringLiteral("--ports"), QStringLiteral("2;Port1;Port2;")}};
    MemoryProfile profile;
    ManualClock clock;
    CVuzeveDoc doc{profile, clock};
    CMainFrame frame{doc};
};

TEST_F(BeaconDocumentTest, FirstMinuteTickSendsTheBeaconOnEachPort) {
    ASSERT_TRUE(doc.IsConnected());
    doc.OnMinuteTick();
    // The countdown starts at 1, so the first tick sends at once: one frame per listed port, in
    // the listed order 1 then 0.
    ASSERT_TRUE(WaitFor([&] { return Beacons().size() == 2; }));
    const QList<QJsonObject> frames = Beacons();
    const int ports[] = {1, 0};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject& f = frames[i];
        EXPECT_EQ(f.value(QStringLiteral("port")).toInt(), ports[i]);
        EXPECT_EQ(f.value(QStringLiteral("from")).toString(), QStringLiteral("DL5TST"));
        EXPECT_EQ(f.value(QStringLiteral("to")).toString(), QStringLiteral("DAR001"));
        EXPECT_TRUE(f.value(QStringLiteral("data"))
                        .toString()
                        .endsWith(QStringLiteral("=4035.90N/02258.20E-Vuzeve")));
    }
    // The next one is due POSEVERY minutes later.
    doc.OnMinuteTick();
    // The pause gives a frame that should not be sent time to arrive before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(Beacons().size(), 2);
}

TEST_F(BeaconDocumentTest, RefusedBeaconSaysWhyInTheStatusBar) {
    ASSERT_TRUE(doc.IsConnected());
    // The stored symbol is refused before anything is sent; the refusal names the symbol in the
    // status bar, and no beacon reaches the simulator.
    profile.WriteInt("SETTINGS", "POSICON", 94);
    doc.OnMinuteTick();
    EXPECT_TRUE(frame.statusBar()->currentMessage().contains(QStringLiteral("symbol 94")));
    QTest::qWait(200);
    EXPECT_TRUE(Beacons().isEmpty());
}

TEST_F(BeaconDocumentTest, TxPositionCommandSendsAtOnceAndLeavesTheCountdown) {
    ASSERT_TRUE(doc.IsConnected());
    QAction* command = frame.CommandAction(cmd::kTxPosition);
    ASSERT_NE(command, nullptr);
    frame.UpdateCommandStates();
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    command->trigger();
    ASSERT_TRUE(WaitFor([&] { return Beacons().size() == 4; }));
    // Two manual sends give four frames, two per port, while the minute countdown keeps its
    // starting value of 1.
    EXPECT_EQ(doc.BeaconCountdown(), 1);
}

TEST_F(BeaconDocumentTest, NothingGoesOutUnderThePlaceholderCall) {
    ASSERT_TRUE(doc.IsConnected());
    // The empty call and the placeholder in other letter cases or with a suffix are all held back,
    // each with a pointer to the station setup.
    for (const char* call : {"", "NOCALL", "N0CALL-7", "nocall"}) {
        doc.SendPacketUn(">status", call, "APRS", "", 0);
        EXPECT_TRUE(frame.statusBar()->currentMessage().contains(QStringLiteral("Setup Station")))
            << call;
        frame.statusBar()->clearMessage();
    }
    // The beacon with no call stored goes out as the placeholder: held back as well.
    profile.Remove("SETTINGS", "MYCALL");
    doc.TxPosition();
    EXPECT_TRUE(frame.statusBar()->currentMessage().contains(QStringLiteral("\"NOCALL\"")));
    // A real call passes; the frames held back never reached the engine.
    doc.SendPacketUn(">status", "DL5TST-9", "APRS", "", 0);
    ASSERT_TRUE(WaitFor(
        [&] { return Beacons().size() + sim.ReceivedOfKind(QStringLiteral("M")).size() == 1; }));
    QTest::qWait(200);
    const QList<QJsonObject> sent = sim.ReceivedOfKind(QStringLiteral("M"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(QStringLiteral("from")).toString(), QStringLiteral("DL5TST-9"));
    EXPECT_TRUE(Beacons().isEmpty());
}

}  // namespace
}  // namespace vuzeve
