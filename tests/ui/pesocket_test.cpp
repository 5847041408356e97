/*
 * Integration tests that run PESocket against an EngineSimProcess listening on localhost, with
 * RecordingEvents capturing what the socket reports through EngineEvents. Each test starts the
 * simulator with its own command-line options, connects with ConnectBlocking, and then checks both
 * sides: the callbacks recorded here, and the requests the simulator logged by their "kind" field.
 * The tests cover the port-info handshake, in-order delivery of a replayed capture, byte-exact
 * transmit frames, reconnecting after a drop, and the growth of the retry delay. Every wait goes
 * through WaitFor, which takes an optional timeout in milliseconds, as in the 30000 used for the
 * replay.
 */
#include "engine/pesocket.h"

#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

#include "engine/engineframe.h"
#include "engine/monitortext.h"
#include "enginesimprocess.h"
#include "gateway/gatewayline.h"

namespace vuzeve {
namespace {

// Keeps every callback in arrival order; ports and sources run parallel to frames, so index i of
// each belongs to the same frame, which the ordering test relies on.
class RecordingEvents : public EngineEvents {
public:
    void OnPortInfo(std::string_view text) override { portInfos.emplace_back(text); }
    void OnMonitoredFrame(std::string_view text, int port, int source) override {
        frames.emplace_back(text);
        ports.push_back(port);
        sources.push_back(source);
    }
    std::vector<std::string> portInfos;
    std::vector<std::string> frames;
    std::vector<int> ports;
    std::vector<int> sources;
};

// The same capture is the simulator's replay input and the test's source of expected frames, so
// both sides read identical lines.
QString SampleTraffic() {
    return QStringLiteral(VUZEVE_DATA_DIR "/traffic/aprs-is-sample.txt");
}

TEST(PESocketIntegration, PortInfoIsAnsweredWithExactlyOneMonitorRequest) {
    // The port list handed to the simulator is expected back verbatim in OnPortInfo.
    EngineSimProcess sim({QStringLiteral("--ports"), QStringLiteral("3;A;B;")});
    ASSERT_NE(sim.Port(), 0);
    RecordingEvents events;
    PESocket socket(events);
    ASSERT_TRUE(socket.ConnectBlocking(QStringLiteral("127.0.0.1"), sim.Port()));
    socket.RequestPortInfo();
    ASSERT_TRUE(WaitFor([&] { return sim.ReceivedOfKind(QStringLiteral("m")).size() == 1; }));
    // The extra 200 ms gives any second monitor request time to arrive, so the exact count of two
    // received requests, G then m, shows that only one m was sent.
    QTest::qWait(200);
    ASSERT_EQ(events.portInfos.size(), 1u);
    EXPECT_EQ(events.portInfos[0], "3;A;B;");
    const auto received = sim.Received();
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].value(QStringLiteral("kind")).toString(), QStringLiteral("G"));
    EXPECT_EQ(received[1].value(QStringLiteral("kind")).toString(), QStringLiteral("m"));
    EXPECT_EQ(received[1].value(QStringLiteral("from")).toString(), QStringLiteral("TEST"));
    EXPECT_EQ(received[1].value(QStringLiteral("to")).toString(), QStringLiteral("TEST"));
}

TEST(PESocketIntegration, MonitoredFramesArriveCompleteAndInOrder) {
    // The replay is tagged with port 1, and every recorded frame is checked against that port and
    // against source 0.
    EngineSimProcess sim({QStringLiteral("--replay"), SampleTraffic(), QStringLiteral("--rate"),
                          QStringLiteral("0"), QStringLiteral("--on-port"), QStringLiteral("1")});
    ASSERT_NE(sim.Port(), 0);

    // What the simulator sends: every line of the capture as the engine's monitor text.
    std::vector<std::pair<std::string, std::string>> expected;  // source, info
    QFile file(SampleTraffic());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Trailing CR and LF are stripped so CRLF and LF captures yield the same text; lines that
        // SplitAprsIsLine rejects add no expected frame.
        while (line.endsWith('\n') || line.endsWith('\r')) {
            line.chop(1);
        }
        const std::string text = line.toStdString();
        if (auto parts = SplitAprsIsLine(text)) {
            expected.emplace_back(std::string(parts->source), std::string(parts->info));
        }
    }
    // Guards against a missing or truncated capture that would let the checking loop pass almost
    // empty.
    ASSERT_GT(expected.size(), 1000u);

    RecordingEvents events;
    PESocket socket(events);
    ASSERT_TRUE(socket.ConnectBlocking(QStringLiteral("127.0.0.1"), sim.Port()));
    socket.RequestPortInfo();
    // Uses >= so that any extra frames cannot stall the wait; only the first expected.size()
    // frames are compared.
    ASSERT_TRUE(WaitFor([&] { return events.frames.size() >= expected.size(); }, 30000));
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::string& text = events.frames[i];
        // rfind(x, 0) == 0 is a prefix test: for source N0CALL, the text must begin with " 2:Fm
        // N0CALL To ".
        ASSERT_EQ(text.rfind(" 2:Fm " + expected[i].first + " To ", 0), 0u) << i << ": " << text;
        const size_t cr = text.find('\r');
        ASSERT_NE(cr, std::string::npos);
        // The info begins after the first CR, and the frame ends with its own CR, so
        // "...\r>Hello\r" yields ">Hello\r".
        EXPECT_EQ(text.substr(cr + 1), expected[i].second + "\r") << i;
        EXPECT_EQ(events.ports[i], 1);
        EXPECT_EQ(events.sources[i], 0);
    }
}

TEST(PESocketIntegration, SendPacketUnArrivesByteExact) {
    struct Case {
        const char* via;
        const char* kind;
    };
    // The empty via and the via made only of a space and a comma both expect kind M; the two vias
    // holding names expect V.
    const Case cases[] = {{"", "M"}, {"WIDE1-1,WIDE2-1", "V"}, {" , ", "M"}, {"RELAY WIDE", "V"}};
    EngineSimProcess sim({QStringLiteral("--no-echo")});
    RecordingEvents events;
    PESocket socket(events);
    ASSERT_TRUE(socket.ConnectBlocking(QStringLiteral("127.0.0.1"), sim.Port()));
    // Counts FrameSent emissions; each SendPacketUn call is expected to emit exactly one.
    QSignalSpy sent(&socket, &PESocket::FrameSent);
    int port = 0;
    for (const Case& c : cases) {
        // Port numbers run 0 to 3, one per case; the loop further down resets port and rebuilds
        // the same sequence for the reference frames.
        socket.SendPacketUn(":KB2ICI   :hello{00001", "N0CALL-9", "QEL", c.via, port++);
    }
    ASSERT_TRUE(
        WaitFor([&] { return sim.Received().size() == static_cast<qsizetype>(std::size(cases)); }));
    EXPECT_EQ(sent.count(), static_cast<int>(std::size(cases)));
    const auto received = sim.Received();
    port = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto frame = BuildTransmitFrame(":KB2ICI   :hello{00001", "N0CALL-9", "QEL",
                                              cases[i].via, static_cast<uint32_t>(port++));
        ASSERT_TRUE(frame);
        // The reference frame from BuildTransmitFrame is hex-encoded to match the simulator's
        // "raw" field, so a single differing byte fails the case.
        const QByteArray hex = QByteArray(reinterpret_cast<const char*>(frame->data()),
                                          static_cast<qsizetype>(frame->size()))
                                   .toHex();
        EXPECT_EQ(received[static_cast<qsizetype>(i)].value(QStringLiteral("raw")).toString(),
                  QString::fromLatin1(hex))
            << cases[i].via;
        EXPECT_EQ(received[static_cast<qsizetype>(i)].value(QStringLiteral("kind")).toString(),
                  QString::fromLatin1(cases[i].kind));
    }
}

TEST(PESocketIntegration, ReconnectsAfterTheEngineDropsAndAsksForPortsAgain) {
    EngineSimProcess sim;
    RecordingEvents events;
    PESocket socket(events);
    socket.SetRetryScale(0.05);  // 100 ms instead of 2 s
    QSignalSpy states(&socket, &PESocket::LinkStateChanged);
    ASSERT_TRUE(socket.ConnectBlocking(QStringLiteral("127.0.0.1"), sim.Port()));
    socket.RequestPortInfo();
    ASSERT_TRUE(WaitFor([&] { return events.portInfos.size() == 1; }));

    // After the drop, the socket has to pass through Reconnecting and then connect again by
    // itself, sending a second G and answering the second port info with a second m.
    sim.Command(QStringLiteral("drop"));
    ASSERT_TRUE(WaitFor([&] { return socket.State() == PESocket::LinkState::Reconnecting; }));
    // Sends while the link is down are skipped, not queued.
    socket.SendPacketUn("skipped", "N0CALL", "QEL", "", 0);
    ASSERT_TRUE(WaitFor([&] { return events.portInfos.size() == 2; }));
    EXPECT_EQ(socket.State(), PESocket::LinkState::Connected);
    EXPECT_EQ(sim.ReceivedOfKind(QStringLiteral("G")).size(), 2);
    ASSERT_TRUE(WaitFor([&] { return sim.ReceivedOfKind(QStringLiteral("m")).size() == 2; }));
    // No M request reaches the simulator, either during the outage or after the reconnect.
    EXPECT_TRUE(sim.ReceivedOfKind(QStringLiteral("M")).isEmpty());
}

TEST(PESocketIntegration, RetryDelaysDoubleUpToThirtySeconds) {
    RecordingEvents events;
    PESocket socket(events);
    // A listening port that then closes: connect once, then the peer is gone for good.
    auto sim = std::make_unique<EngineSimProcess>();
    ASSERT_TRUE(socket.ConnectBlocking(QStringLiteral("127.0.0.1"), sim->Port()));
    // The retry scale shortens the real waits, for example 2000 ms × 0.001 = 2 ms. NextDelayMs
    // still reports unscaled values, which the comparisons against kFirstRetryMs, 16000 and
    // kMaxRetryMs depend on.
    socket.SetRetryScale(0.001);
    EXPECT_EQ(socket.NextDelayMs(), PESocket::kFirstRetryMs);
    // Destroying the simulator closes its port, so every later connect attempt fails and the delay
    // keeps growing.
    sim.reset();
    // 2, 4, 8, 16 s, then 30 s for every further attempt.
    ASSERT_TRUE(WaitFor([&] { return socket.Attempts() >= 3; }));
    EXPECT_GE(socket.NextDelayMs(), 16000);
    ASSERT_TRUE(WaitFor([&] { return socket.Attempts() >= 6; }));
    EXPECT_EQ(socket.NextDelayMs(), PESocket::kMaxRetryMs);
    EXPECT_EQ(socket.State(), PESocket::LinkState::Reconnecting);
}

}  // namespace
}  // namespace vuzeve
