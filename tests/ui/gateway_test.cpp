// The gateway's worker against the server stand-in on loopback.
#include "gateway/gateway.h"

#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <mutex>

#include "aprsisfixture.h"
#include "base/clock.h"
#include "enginesimprocess.h"
#include "gateway/gatewayline.h"
#include "gateway/gatewaylineassembler.h"

namespace vuzeve {
namespace {

using test::StandInServer;

// Every delay of the gateway at a fiftieth: the first retry after 40 ms.
constexpr double kFast = 0.02;

const QByteArray kPosition =
    "DB0HML>APU25N,TCPIP*,qAC,THIRD:=5207.23N/00921.62ErINTERMAR Echolink ReLay 432.850 Mhz";
const QByteArray kWeather =
    "DL3SL-6>APU25N,TCPIP*,qAC,DB0ANF-S2:@051340z4911.30N/00926.79E_045/000g000t041r000P000p000"
    "h78b09995/ 1.APRS WX-Station";

// The monitor text the gateway makes of a server line (the test clock says 12:00:00 UTC).
std::string Converted(const QByteArray& line) {
    return ConvertGatewayLine(std::string_view(line.constData(), static_cast<size_t>(line.size())),
                              12, 0, 0)
        .value_or("(dropped)");
}

// A gateway and the texts it handed over.
struct Receiver {
    Receiver() {
        gateway = std::make_unique<GateWay>(
            clock, [this](std::string_view text, const MonitorFrame& frame) {
                // The parts handed over are those of the text.
                MonitorFrame cut;
                if (!CutMonitorText(text, cut) || cut.header != frame.header ||
                    cut.source != frame.source || cut.destination != frame.destination ||
                    cut.info != frame.info) {
                    ADD_FAILURE() << "parts differ from the text: " << text;
                }
                texts.emplace_back(text);
                if (onText) {
                    onText();
                }
            });
        gateway->SetTimeScale(kFast);
    }
    void Connect(quint16 port, std::string host = "127.0.0.1") {
        gateway->Connect({std::move(host), port, "user N0CALL pass -1 vers Vuzeve 1.0\r\n"});
    }
    GateWay::State State() const { return gateway->GetStatus().state; }

    ManualClock clock;
    std::vector<std::string> texts;
    std::function<void()> onText;
    std::unique_ptr<GateWay> gateway;
};

TEST(GateWay, LogsInAndHandsOverFramesButNoServerLines) {
    auto options = StandInServer::Defaults({
        kPosition,
        "SV2ABC>APRS,TCPIP*:>on air",                                // status of 7: dropped
        "FLRDDA5BA1>APRS,qAS,X:/114500h4540.00N/00600.00E'000/000",  // source of 10: dropped
        "# a server line in the middle of the traffic",
        kWeather,
    });
    options.keepAliveMs = 40;
    StandInServer stand(options);
    ASSERT_TRUE(stand.started);
    Receiver r;
    r.Connect(stand.server.Port());
    ASSERT_TRUE(WaitFor([&] { return r.texts.size() >= 2; }));
    // Past the stand-in's log-in time and through many keep-alives: still the one connection.
    QTest::qWait(700);
    EXPECT_EQ(r.texts, (std::vector<std::string>{Converted(kPosition), Converted(kWeather)}));
    EXPECT_EQ(stand.server.LoginLines(), QList<QByteArray>{"user N0CALL pass -1 vers Vuzeve 1.0"});
    EXPECT_EQ(stand.server.Accepted(), 1);
    const GateWay::Status status = r.gateway->GetStatus();
    EXPECT_EQ(status.state, GateWay::State::Connected);
    EXPECT_EQ(status.loginReply, "logresp N0CALL unverified, server STANDIN");
    EXPECT_EQ(status.framesDelivered, 2);
}

TEST(GateWay, ReceivedPiecesMakeWholeFrames) {
    StandInServer stand;
    ASSERT_TRUE(stand.started);
    Receiver r;
    r.Connect(stand.server.Port());
    ASSERT_TRUE(WaitFor([&] { return stand.server.LoggedInClients() == 1; }));

    const QByteArray overlong = "SV2ABC>APRS,TCPIP*:>" + QByteArray(12000, 'x');
    const QByteArray fence = "SV2FNC>APRS,TCPIP*:>end of a case";
    struct Case {
        const char* name;
        QList<QByteArray> pieces;  // each written on its own, apart in time
        QList<QByteArray> lines;   // the server lines that must come out, in order
    };
    const Case cases[] = {
        {"split in the source", {kPosition.left(3), kPosition.mid(3) + "\r\n"}, {kPosition}},
        {"split in the information",
         {kPosition.left(50), kPosition.mid(50, 10), kPosition.mid(60) + "\r\n"},
         {kPosition}},
        {"split between CR and LF",
         {kPosition + "\r", "\n" + kWeather + "\r\n"},
         {kPosition, kWeather}},
        {"keep-alives and the banner are not frames",
         {"# vuzeve-aprsis-sim 1.0 4 Jan 2026 12:00:00 GMT STANDIN 127.0.0.1:14580\r\n",
          "# logresp N0CALL unverified, server STANDIN\r\n"},
         {}},
        {"a short status is dropped", {"SV2ABC>APRS,TCPIP*:>on air\r\n"}, {}},
        {"an overlong line is cut to the line buffer",
         {overlong.left(6000), overlong.mid(6000) + "\r\n" + kPosition + "\r\n"},
         {overlong.left(GatewayLineAssembler::kMaxLine), kPosition}},
    };
    for (const Case& c : cases) {
        r.texts.clear();
        for (const QByteArray& piece : c.pieces) {
            stand.server.SendRaw(piece);
            QTest::qWait(40);
        }
        stand.server.SendLine(fence);
        ASSERT_TRUE(WaitFor([&] { return !r.texts.empty() && r.texts.back() == Converted(fence); }))
            << c.name;
        std::vector<std::string> expected;
        for (const QByteArray& line : c.lines) {
            expected.push_back(Converted(line));
        }
        expected.push_back(Converted(fence));
        EXPECT_EQ(r.texts, expected) << c.name;
    }
}

TEST(GateWay, ConnectsAgainWhenTheServerClosesOrFallsSilent) {
    struct Case {
        const char* name;
        double timeScale;
        bool close;  // the server closes; otherwise it just sends nothing more
        const char* why;
    };
    const Case cases[] = {
        {"closed", kFast, true, "the server closed the connection"},
        // 90 s without a byte (keep-alives included) at 1/200: 450 ms.
        {"silent", 0.005, false, "the server fell silent"},
    };
    for (const Case& c : cases) {
        StandInServer stand(StandInServer::Defaults({kPosition}));
        ASSERT_TRUE(stand.started);
        Receiver r;
        r.gateway->SetTimeScale(c.timeScale);
        r.Connect(stand.server.Port());
        ASSERT_TRUE(WaitFor([&] { return r.texts.size() == 1; })) << c.name;
        if (c.close) {
            stand.server.CloseClients();
        }
        ASSERT_TRUE(WaitFor([&] { return stand.server.LoginLines().size() == 2; })) << c.name;
        // The new connection gets the replay from its start again.
        ASSERT_TRUE(WaitFor([&] { return r.texts.size() == 2; })) << c.name;
        const GateWay::Status status = r.gateway->GetStatus();
        EXPECT_EQ(status.connections, 2) << c.name;
        EXPECT_EQ(status.lastError, c.why) << c.name;
    }
}

TEST(GateWay, WaitsLongerAfterEveryFailedAttemptUpToAMinute) {
    Receiver r;
    r.gateway->SetTimeScale(0.005);
    std::mutex mutex;
    std::vector<int> waits;
    int failedFirst = 0;
    // Directly on the worker, so that no planned wait is missed.
    GateWay* gateway = r.gateway.get();
    QObject::connect(
        gateway, &GateWay::StatusChanged, gateway,
        [&, gateway] {
            const GateWay::Status status = gateway->GetStatus();
            if (status.state == GateWay::State::Waiting) {
                std::lock_guard lock(mutex);
                waits.push_back(status.retryDelayMs);
            }
        },
        Qt::DirectConnection);
    QObject::connect(r.gateway.get(), &GateWay::FirstAttemptFailed, r.gateway.get(),
                     [&] { ++failedFirst; });
    r.Connect(test::ClosedPort());
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(mutex);
        return waits.size() >= 8;
    }));
    r.gateway.reset();
    // 2 s doubling to 60 s, at the test's scale of 1/200.
    EXPECT_EQ(std::vector<int>(waits.begin(), waits.begin() + 8),
              (std::vector<int>{10, 20, 40, 80, 160, 300, 300, 300}));
    EXPECT_EQ(failedFirst, 1);
}

TEST(GateWay, StopEndsTheWorkerWhereverItWaits) {
    struct Case {
        const char* name;
        std::function<void(Receiver&, StandInServer&)> start;
        GateWay::State waitingIn;
    };
    const Case cases[] = {
        {"in a receive", [](Receiver& r, StandInServer& stand) { r.Connect(stand.server.Port()); },
         GateWay::State::Connected},
        {"between attempts",
         [](Receiver& r, StandInServer&) {
             r.gateway->SetTimeScale(1.0);  // the first retry 2 s away
             r.Connect(test::ClosedPort());
         },
         GateWay::State::Waiting},
        // A connect that no host answers (or that is refused at once where nothing routes).
        {"in a connect",
         [](Receiver& r, StandInServer&) {
             r.gateway->SetTimeScale(1.0);
             r.Connect(1, "10.255.255.1");
         },
         GateWay::State::Connecting},
    };
    for (const Case& c : cases) {
        StandInServer stand;
        ASSERT_TRUE(stand.started);
        Receiver r;
        c.start(r, stand);
        ASSERT_TRUE(WaitFor([&] {
            return r.State() == c.waitingIn || (c.waitingIn == GateWay::State::Connecting &&
                                                r.State() == GateWay::State::Waiting);
        })) << c.name;
        if (c.waitingIn == GateWay::State::Connected) {
            ASSERT_TRUE(WaitFor([&] { return stand.server.LoggedInClients() == 1; }));
        }
        // Within Kill's own bound; the worker has ended and nothing is delivered later.
        EXPECT_TRUE(r.gateway->Kill()) << c.name;
        EXPECT_TRUE(r.gateway->HasEnded()) << c.name;
        r.gateway.reset();
    }
}

TEST(GateWay, StopWhileLinesFlowNeitherHangsNorDeliversAfterwards) {
    auto options = StandInServer::Defaults();
    options.replayFile = QStringLiteral(VUZEVE_DATA_DIR "/traffic/aprs-is-sample.txt");
    options.rate = 0;  // as fast as the gateway reads
    options.loop = true;
    StandInServer stand(options);
    ASSERT_TRUE(stand.started);

    // Stopped by the user-interface thread between two hand-overs, or while the worker waits
    // in one.
    {
        Receiver r;
        r.Connect(stand.server.Port());
        ASSERT_TRUE(WaitFor([&] { return r.texts.size() > 3000; }));
        r.gateway.reset();
        const size_t delivered = r.texts.size();
        QTest::qWait(100);
        EXPECT_EQ(r.texts.size(), delivered);
    }
    // Stopped from inside a hand-over, as an event loop run by the document could do: the
    // rest of that batch is not delivered.
    {
        Receiver r;
        r.onText = [&] {
            if (r.texts.size() == 1500) {
                r.gateway.reset();
            }
        };
        r.Connect(stand.server.Port());
        ASSERT_TRUE(WaitFor([&] { return r.gateway == nullptr; }));
        QTest::qWait(100);
        EXPECT_EQ(r.texts.size(), 1500u);
    }
}

TEST(AprsIsStandIn, ClosesAClientThatDoesNotLogIn) {
    auto options = StandInServer::Defaults();
    options.loginTimeoutMs = 100;
    StandInServer stand(options);
    ASSERT_TRUE(stand.started);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, stand.server.Port());
    ASSERT_TRUE(WaitFor([&] { return client.canReadLine(); }));
    EXPECT_TRUE(client.readLine().startsWith("# "));
    EXPECT_TRUE(WaitFor([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
}

}  // namespace
}  // namespace vuzeve
