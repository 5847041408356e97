// The GPS receiver end to end: a real serial port (a pseudo-terminal) or gpsd on loopback,
// the reader thread, the GPS view, the document and the engine simulator.
#include <gtest/gtest.h>

#include <QFile>
#include <set>
#include <tuple>

#include "app/mainframe.h"
#include "app/vuzevedoc.h"
#include "aprs/mice.h"
#include "base/memoryprofile.h"
#include "documentfixture.h"
#include "enginesimprocess.h"
#include "gps/gpsview.h"
#include "gps/nmeaparser.h"
#include "gps/qelgps.h"
#include "gpsfeeds.h"
#include "views/monitorview.h"

namespace vuzeve {
namespace {

using namespace std::chrono_literals;
using test::DocumentFixture;

// The own call: written as the GPS CALL setting, looked up as the own station, and the only source
// that SentReports accepts.
constexpr char kCall[] = "SV1XYZ-9";

// Reads a capture from the test data folder. A file that cannot be opened gives an empty array,
// which ReplayAndCheck asserts against.
QByteArray Capture(const char* name) {
    QFile file(QStringLiteral(VUZEVE_DATA_DIR "/nmea/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a Mic-E frame says, or what a fix should give.
using Report = std::tuple<std::string, std::string, int, int>;  // latitude, longitude, knots, °

// Speed and course are cut to whole numbers toward zero, the form in which they are compared with
// the decoded Mic-E values.
Report ReportOf(const GpsFix& fix) {
    return {fix.aprsLatitude, fix.aprsLongitude, static_cast<int>(fix.speed),
            static_cast<int>(fix.course)};
}

// Every report the capture gives, sentence by sentence, and the last one.
std::set<Report> ReportsOf(const QByteArray& capture, Report* last) {
    // A fresh parser reads the capture split at '\n' only, so any '\r' stays at the end of each
    // line for the parser to handle.
    std::set<Report> reports;
    NmeaParser parser;
    for (const QByteArray& line : capture.split('\n')) {
        // A report is taken only after a line the parser accepted and while the fix has a
        // position, so sentences before the first fix add nothing.
        if (parser.HandleLine(std::string_view(line.constData(), line.size())) &&
            parser.Fix().hasPosition) {
            reports.insert(ReportOf(parser.Fix()));
        }
    }
    *last = ReportOf(parser.Fix());
    // The value in last is whatever the parser's fix holds after the final line, even where that
    // line did not change it.
    return reports;
}

// The Mic-E frames the engine simulator was asked to send, decoded again.
std::vector<Report> SentReports(const EngineSimProcess& sim, QStringList* problems) {
    // Each 'V' request the simulator received is checked. Its data starts with a count byte, then
    // that many via calls of 10 bytes each, then the information field. With the one via call
    // WIDE1-1 from PrepareGps, 1 + 10 = 11 bytes are skipped and 9 must remain.
    std::vector<Report> reports;
    for (const QJsonObject& frame : sim.ReceivedOfKind(QStringLiteral("V"))) {
        QByteArray data = frame.value(QStringLiteral("data")).toString().toLatin1();
        // Empty data counts as no via calls and then fails the count check below.
        const int calls = data.isEmpty() ? 0 : static_cast<unsigned char>(data[0]);
        data = data.mid(1 + calls * 10);
        const QByteArray to = frame.value(QStringLiteral("to")).toString().toLatin1();
        // Frames from another call, with other than one via call, or of another length are
        // collected as problems instead of being decoded.
        if (frame.value(QStringLiteral("from")).toString() != QLatin1String(kCall) ||
            data.size() != 9 || calls != 1) {
            problems->append(QString::fromLatin1(QJsonDocument(frame).toJson()));
            continue;
        }
        // The destination is passed along because a Mic-E frame carries its latitude in the
        // destination field.
        const auto micE = DecodeMicE(std::string_view(data.constData(), data.size()),
                                     std::string_view(to.constData(), to.size()));
        if (!micE) {
            problems->append(QStringLiteral("undecodable ") + QString::fromLatin1(data));
            continue;
        }
        reports.emplace_back(micE->latitudeText, micE->longitudeText, micE->speed, micE->course);
    }
    return reports;
}

// One TX port and the single via path WIDE1-1 match the one via call that SentReports expects.
void PrepareGps(MemoryProfile& profile, const QString& serial) {
    profile.WriteText("GPS", "SERIAL", serial.toStdString());
    profile.WriteText("GPS", "BAUD", "9600");
    profile.WriteText("GPS", "CALL", kCall);
    profile.WriteText("GPS", "RADIOPORTSTX", "0,");
    profile.WriteText("GPS", "VIAPATH", "WIDE1-1");
}

// The document connected to the engine simulator with the GPS view open on `serial`.
struct GpsDocument {
    // sim is declared before f, so the simulator is running and its port is known when f is built
    // from it. Message boxes are collected into warnings instead of being shown, and the GPS view
    // is opened at once.
    explicit GpsDocument(const QString& serial)
        : f(
              sim.Port(), [] { return false; },
              [serial](MemoryProfile& profile) { PrepareGps(profile, serial); }) {
        f.doc.SetMessageBoxHook(
            [this](QMessageBox::Icon, const QString& caption, const QString& text) {
                warnings.append(caption + u'|' + text);
            });
        f.doc.ToggleGpsView();
    }
    GPSView* View() const { return f.doc.GetGpsView(); }
    // True once the view's reader reports that it is reading; false while the view is closed.
    bool Reading() const {
        return View() != nullptr && View()->StateText().startsWith(QStringLiteral("Reading"));
    }
    // Null until a fix has been echoed into the document as the own station.
    const Station* Own() { return f.doc.GetStations().FindByCall(kCall); }

    EngineSimProcess sim{{QStringLiteral("--ports"), QStringLiteral("1;Port1;")}};
    DocumentFixture f;
    QStringList warnings;
};

// Feeds `capture` (in two parts when it starts without a fix: first what comes before the
// receiver's first fix, then the rest); then one more sentence after eleven minutes, which
// the time rule sends.
void ReplayAndCheck(GpsDocument& d, const std::function<void(const QByteArray&)>& feed,
                    const char* captureName, const char* firstFixMarker) {
    const QByteArray capture = Capture(captureName);
    ASSERT_FALSE(capture.isEmpty());
    Report last;
    const std::set<Report> reports = ReportsOf(capture, &last);
    // With no marker, the whole capture is fed at once as mid(0).
    qsizetype split = 0;
    if (firstFixMarker != nullptr) {
        // ASSERT_GT rejects both a missing marker (-1) and one at the very start, where the first
        // part would be empty.
        split = capture.indexOf(firstFixMarker);
        ASSERT_GT(split, 0);
        // No fix yet: the view shows what the receiver says, nothing is echoed or sent.
        feed(capture.left(split));
        // Before the first fix, the quality field reads Invalid and the lamp is lit, yet there is
        // no own station and no beacon.
        ASSERT_TRUE(WaitFor(
            [&] { return d.View()->FieldText(GPSView::kQuality) == QStringLiteral("Invalid"); }));
        EXPECT_TRUE(d.View()->ActivityLit());
        EXPECT_EQ(d.Own(), nullptr);
        EXPECT_TRUE(d.sim.ReceivedOfKind(QStringLiteral("V")).isEmpty());
    }
    feed(capture.mid(split));
    // The first four characters of the last APRS latitude, of which only the degrees are compared.
    // For 5546.81N that is 55, which the view's latitude field starts with.
    const QString lastLatitude = QString::fromLatin1(std::get<0>(last).substr(0, 4).c_str());
    ASSERT_TRUE(WaitFor([&] {
        const Station* own = d.Own();
        return own != nullptr &&
               d.View()->FieldText(GPSView::kLatitude).startsWith(lastLatitude.left(2)) &&
               !d.sim.ReceivedOfKind(QStringLiteral("V")).isEmpty();
    }));
    // The last fix, and then a beacon of it by the time rule.
    const QByteArray lastRmc = capture.mid(capture.lastIndexOf("RMC,") - 3).split('\n')[0] + '\n';
    d.f.clock.AdvanceSeconds(11 * 60);
    // Counted before feeding, so the wait below needs a beacon caused by the sentence fed after
    // the clock moved.
    const int before = static_cast<int>(d.sim.ReceivedOfKind(QStringLiteral("V")).size());
    // The last RMC sentence again, taken from its talker prefix (the three characters before RMC)
    // to the end of its line, so the position is the same as the last fix.
    feed(lastRmc);
    ASSERT_TRUE(WaitFor([&] { return d.sim.ReceivedOfKind(QStringLiteral("V")).size() > before; }));

    QStringList problems;
    const std::vector<Report> sent = SentReports(d.sim, &problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    ASSERT_FALSE(sent.empty());
    // Every beacon sent must carry a report that the capture itself gives, and the final one must
    // carry the last fix.
    for (const Report& report : sent) {
        EXPECT_TRUE(reports.contains(report))
            << std::get<0>(report) << " " << std::get<1>(report) << " " << std::get<2>(report)
            << " kn " << std::get<3>(report) << "°";
    }
    EXPECT_EQ(sent.back(), last);

    // The own station moved there, as if heard, and the monitor showed it.
    const Station* own = d.Own();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->symbolCode, '>');
    EXPECT_EQ(own->symbolTable, '/');
    // Flushed before the text is read, so lines the monitor still holds are included.
    d.f.doc.GetMonitorView()->Flush();
    EXPECT_TRUE(d.f.doc.GetMonitorView()->PlainText().contains(QLatin1String(kCall)));
    EXPECT_TRUE(d.warnings.isEmpty()) << d.warnings.join(u'\n').toStdString();
    // The lamp goes out half a second after the last data.
    EXPECT_TRUE(WaitFor([&] { return !d.View()->ActivityLit(); }, 3000));
}

TEST(GpsReceiver, CaptureThroughAPseudoTerminalIsBeaconedAsMicE) {
    PtyPair pty;
    ASSERT_TRUE(pty.IsReady());
    GpsDocument d(pty.Port());
    ASSERT_NE(d.View(), nullptr);
    ASSERT_TRUE(d.f.doc.IsConnected());
    ASSERT_TRUE(WaitFor([&] { return d.Reading(); })) << d.View()->StateText().toStdString();
    // The state text names the 9600 baud written by PrepareGps.
    EXPECT_TRUE(d.View()->StateText().contains(QStringLiteral("9600")));
    // The capture is split where '# Stationary' first appears.
    ReplayAndCheck(
        d, [&](const QByteArray& bytes) { ASSERT_TRUE(pty.Write(bytes)); }, "bt451.log",
        "# Stationary");
    const Station* own = d.Own();
    // 46.81 minutes are 46.81/60 degrees, and the tolerance is one second of arc.
    EXPECT_NEAR(own->latitude, 55 + 46.81 / 60, 1.0 / 3600);
    EXPECT_NEAR(own->longitude, 23 + 34.70 / 60, 1.0 / 3600);
    EXPECT_EQ(d.View()->FieldText(GPSView::kLatitude), QString::fromLatin1("55\xB0 46.81633' N"));
    EXPECT_EQ(d.View()->FieldText(GPSView::kCourse), QStringLiteral("221.5"));
    EXPECT_EQ(d.View()->FieldText(GPSView::kDateTime), QStringLiteral("09 12 09 14:33:08"));
    EXPECT_EQ(d.View()->FieldText(GPSView::kSatellites), QStringLiteral("9"));
    // The beacon line ends with (time), which names the time rule as the cause of the last beacon.
    const QLabel* line = d.View()->findChild<QLabel*>(QStringLiteral("lastBeacon"));
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("Last beacon")));
    EXPECT_TRUE(line->text().endsWith(QStringLiteral("(time)")));
}

TEST(GpsReceiver, CaptureFromGpsdIsBeaconedAsMicE) {
    FakeGpsd gpsd;
    GpsDocument d(QStringLiteral("gpsd:127.0.0.1:%1").arg(gpsd.Port()));
    ASSERT_NE(d.View(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return d.Reading() && gpsd.Watching() == 1; }));
    // The reader's first request asks gpsd to watch with NMEA on, and only then does FakeGpsd add
    // the client to those it sends to.
    EXPECT_TRUE(gpsd.Requests().startsWith("?WATCH={\"enable\":true,\"nmea\":true}"));
    ReplayAndCheck(
        d, [&](const QByteArray& bytes) { gpsd.Send(bytes); }, "nl2008u.log", nullptr);
    EXPECT_EQ(d.View()->FieldText(GPSView::kQuality), QStringLiteral("SPS Valid"));
    EXPECT_EQ(d.View()->FieldText(GPSView::kHeight), QStringLiteral("723.7"));

    // gpsd goes away: the view says so, and nothing hangs.
    gpsd.Stop();
    ASSERT_TRUE(WaitFor([&] {
        return d.View()->StateText().contains(QStringLiteral("connection lost"));
    })) << d.View()->StateText().toStdString();
}

TEST(GpsReceiver, LostGpsdIsTriedAgain) {
    FakeGpsd gpsd;
    const quint16 port = gpsd.Port();
    // Declared before the reader: its queued signals may still arrive while it stops.
    QStringList states;
    int fixes = 0;
    // A reader built straight from the settings text, with no document or view.
    QELGPS reader(GpsSource::FromSettings("gpsd:127.0.0.1:" + std::to_string(port), ""));
    // A short retry interval, so the reconnect comes soon after Restart.
    reader.SetRetryInterval(100ms);
    QObject::connect(&reader, &QELGPS::StateChanged, &reader,
                     [&](const QString& text, bool) { states.append(text); });
    QObject::connect(&reader, &QELGPS::FixReady, &reader, [&] { ++fixes; });
    reader.Resume();
    ASSERT_TRUE(WaitFor([&] { return gpsd.Watching() == 1; }));
    gpsd.Stop();
    ASSERT_TRUE(WaitFor(
        [&] { return !states.isEmpty() && states.last().contains(QStringLiteral("lost")); }));
    // Listening again on the same port, which the reader keeps retrying.
    ASSERT_TRUE(gpsd.Restart(port));
    ASSERT_TRUE(WaitFor([&] { return gpsd.Watching() == 1; }));
    // One GLL sentence with status A, a valid fix, gives exactly one FixReady.
    gpsd.Send("$GPGLL,3348.605,N,11821.126,W,230149,A*34\r\n");
    ASSERT_TRUE(WaitFor([&] { return fixes == 1; }));
    EXPECT_TRUE(states.last().startsWith(QStringLiteral("Reading NMEA from gpsd at 127.0.0.1")));
    // Shutdown, bounded at two seconds, reports whether the reader ended in time.
    EXPECT_TRUE(reader.Shutdown(2000ms));
}

TEST(GpsReceiver, PortThatCannotBeOpenedIsReportedWithItsName) {
    const QString port = QStringLiteral("/dev/vuzeve-no-such-port");
    DocumentFixture f(
        std::nullopt, [] { return false; },
        [&](MemoryProfile& profile) { PrepareGps(profile, port); });
    QStringList warnings;
    f.doc.SetMessageBoxHook([&](QMessageBox::Icon, const QString& caption, const QString& text) {
        warnings.append(caption + u'|' + text);
    });
    f.doc.ToggleGpsView();
    ASSERT_TRUE(WaitFor([&] { return !warnings.isEmpty(); }));
    // The caption is the port name, so the message says which port failed.
    EXPECT_EQ(warnings,
              QStringList{port + QStringLiteral("|Can't Open Serial Port GPS Will Be IDLE!!")});
    GPSView* view = f.doc.GetGpsView();
    EXPECT_TRUE(view->StateText().contains(port));
    EXPECT_TRUE(view->FieldText(GPSView::kLatitude).isEmpty());
    // The reader has ended, while the view stays open.
    EXPECT_TRUE(view->Reader()->HasEnded());

    // Another port chosen in the settings is read at once; an unchanged one is left as it is.
    FakeGpsd gpsd;
    // A new SERIAL setting followed by UpdateAllViews starts a reader on the new source.
    f.profile.WriteText("GPS", "SERIAL", "gpsd:127.0.0.1:" + std::to_string(gpsd.Port()));
    f.doc.UpdateAllViews();
    ASSERT_TRUE(WaitFor([&] { return gpsd.Watching() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return view->StateText().startsWith(QStringLiteral("Reading")); }));
    const QELGPS* reader = view->Reader();
    // A second update with the setting unchanged keeps the same reader object and raises no
    // further warning.
    f.doc.UpdateAllViews();
    EXPECT_EQ(view->Reader(), reader);
    EXPECT_EQ(warnings.size(), 1);
    f.doc.ToggleGpsView();
}

TEST(GpsReceiver, ClosingTheViewWhileDataFlowsStops) {
    FakeGpsd gpsd;
    const QByteArray capture = Capture("gr601-w.log");
    QTimer stream;
    qsizetype pos = 0;
    QObject::connect(&stream, &QTimer::timeout, &stream, [&] {
        // Sentences all the time: a burst of the capture every 100 ms.
        gpsd.Send(capture.mid(pos, 600));
        // pos wraps modulo the capture size, so the 600-byte chunks cut across sentence ends and
        // the stream never runs out.
        pos = (pos + 600) % capture.size();
    });
    stream.start(100);
    DocumentFixture f(
        std::nullopt, [] { return false; },
        [&](MemoryProfile& profile) {
            PrepareGps(profile, QStringLiteral("gpsd:127.0.0.1:%1").arg(gpsd.Port()));
        });
    // Three rounds that close the view after 0, 35 and 70 ms, to catch the reader at different
    // points.
    for (int round = 0; round < 3; ++round) {
        f.doc.ToggleGpsView();
        GPSView* view = f.doc.GetGpsView();
        ASSERT_NE(view, nullptr);
        // The QPointer turns null when the reader is deleted, and the check after closing relies
        // on that.
        QPointer<QELGPS> reader = view->Reader();
        ASSERT_TRUE(WaitFor([&] { return !view->FieldText(GPSView::kLatitude).isEmpty(); }));
        QTest::qWait(round * 35);  // now in a read, now in a hand-over
        f.doc.ToggleGpsView();
        EXPECT_EQ(f.doc.GetGpsView(), nullptr);
        EXPECT_TRUE(reader.isNull()) << "round " << round;  // ended and deleted
        const Station* own = f.doc.GetStations().FindByCall(kCall);
        ASSERT_NE(own, nullptr);
        // The own station's last-heard time must not change after closing, even with the clock
        // five seconds on and 50 ms for queued events to run.
        const SystemTime heard = own->lastHeard;
        f.clock.AdvanceSeconds(5);
        QTest::qWait(50);
        EXPECT_EQ(own->lastHeard, heard) << "echo after the view closed";
    }
}

TEST(GpsReceiver, ABeaconThatCannotGoOutSaysWhy) {
    const struct {
        const char* call;
        // NOCALL and an empty call both point the user to the CallSign setting; a proper call
        // fails here only because this fixture has no engine.
        const char* says;
    } cases[] = {
        {"NOCALL", "CallSign on the GPS page"},
        {"", "CallSign on the GPS page"},
        {kCall, "no connection to the packet engine"},  // no engine in this fixture
    };
    for (const auto& c : cases) {
        FakeGpsd gpsd;
        DocumentFixture f(
            std::nullopt, [] { return false; },
            [&](MemoryProfile& profile) {
                PrepareGps(profile, QStringLiteral("gpsd:127.0.0.1:%1").arg(gpsd.Port()));
                // Overrides the call that PrepareGps wrote.
                profile.WriteText("GPS", "CALL", c.call);
            });
        f.doc.ToggleGpsView();
        GPSView* view = f.doc.GetGpsView();
        ASSERT_TRUE(WaitFor([&] { return gpsd.Watching() == 1; }));
        gpsd.Send("$GPGLL,3348.605,N,11821.126,W,230149,A*34\r\n");
        const QLabel* line = view->findChild<QLabel*>(QStringLiteral("lastBeacon"));
        ASSERT_NE(line, nullptr);
        // The beacon line is filled in once the fix arrives and carries the reason.
        ASSERT_TRUE(WaitFor([&] { return !line->text().isEmpty(); }));
        EXPECT_TRUE(line->text().contains(QLatin1String(c.says)))
            << c.call << ": " << line->text().toStdString();
    }
}

TEST(GpsReceiver, ShutdownFreesAReaderWaitingInTheHandOver) {
    // gpsd served without an event loop on this thread: the reader's hand-over to this thread
    // cannot run until Shutdown runs it.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QELGPS reader(
        GpsSource::FromSettings("gpsd:127.0.0.1:" + std::to_string(server.serverPort()), ""));
    int fixes = 0;
    QObject::connect(&reader, &QELGPS::FixReady, &reader, [&] { ++fixes; });
    reader.Resume();
    // The reader's connection is taken with blocking calls, because this thread runs no event loop
    // here.
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QTcpSocket* client = server.nextPendingConnection();
    // Waits for the reader's first request before sending the sentence.
    ASSERT_TRUE(client->waitForReadyRead(5000));
    client->write("$GPGLL,3348.605,N,11821.126,W,230149,A*34\r\n");
    ASSERT_TRUE(client->waitForBytesWritten(5000));
    // Polls for up to 500 × 10 ms = 5 s for the reader to begin handing the fix over.
    for (int i = 0; i < 500 && reader.HandOversBegun() == 0; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(reader.HandOversBegun(), 1);
    // Gives the reader time in which it could end; it does not, because the hand-over waits for
    // this thread.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(reader.HasEnded());  // waiting for this thread

    // Shutdown runs the pending hand-over from this thread, which lets the reader end within the
    // two-second bound.
    EXPECT_TRUE(reader.Shutdown(2000ms));
    EXPECT_TRUE(reader.HasEnded());
    EXPECT_EQ(fixes, 0);  // a reader being stopped hands nothing over
}

TEST(GpsReceiver, TabOpenAtExitOpensAgainAtStart) {
    {
        DocumentFixture f(
            std::nullopt, [] { return false; },
            [](MemoryProfile& profile) {
                PrepareGps(profile, QStringLiteral("/dev/vuzeve-no-such-port"));
                // A GPSVIEW of 1 reopens the GPS tab at start, even though the port cannot be
                // opened.
                profile.WriteInt("STATUS", "GPSVIEW", 1);
            });
        ASSERT_NE(f.doc.GetGpsView(), nullptr);
        EXPECT_EQ(f.frame.TabText(f.doc.IndexOfView(f.doc.GetGpsView())), QStringLiteral("GPS"));
        // It opens among the tabs; the map stays in front.
        EXPECT_EQ(f.doc.GetActiveView(), f.doc.Views()[4]);
        f.doc.ToggleGpsView();
        // Closing the tab writes 0 at once.
        EXPECT_EQ(f.profile.ReadInt("STATUS", "GPSVIEW", -1), 0);
    }
    DocumentFixture f(
        std::nullopt, [] { return false; },
        [](MemoryProfile& profile) {
            PrepareGps(profile, QStringLiteral("/dev/vuzeve-no-such-port"));
            profile.WriteInt("STATUS", "GPSVIEW", 0);
        });
    EXPECT_EQ(f.doc.GetGpsView(), nullptr);
    f.doc.ToggleGpsView();
    // Opening the tab writes 1 at once.
    EXPECT_EQ(f.profile.ReadInt("STATUS", "GPSVIEW", -1), 1);
}

}  // namespace
}  // namespace vuzeve
