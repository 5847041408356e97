// The program as a whole, started as its own process the way users start it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>

#include "enginesimprocess.h"

namespace {

struct RunningApp {
    explicit RunningApp(const QStringList& extra) {
        QStringList args = {QStringLiteral("--home"), home.path(), QStringLiteral("--no-splash")};
        args << extra;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VUZEVE_APP), args);
    }
    ~RunningApp() {
        process.kill();
        process.waitForFinished(3000);
    }
    QString Settings() const { return home.path() + QStringLiteral("/ROVODIR/Vuzeve.ini"); }

    QTemporaryDir home;
    QProcess process;
};

TEST(AppProcess, TerminationSignalsRunTheSameCleanUpAsClosing) {
    for (int sig : {SIGTERM, SIGINT}) {
        EngineSimProcess sim({QStringLiteral("--replay"),
                              QStringLiteral(VUZEVE_DATA_DIR "/traffic/aprs-is-sample.txt"),
                              QStringLiteral("--rate"), QStringLiteral("50")});
        RunningApp app(
            {QStringLiteral("--engine"), QStringLiteral("127.0.0.1:%1").arg(sim.Port())});
        ASSERT_TRUE(app.process.waitForStarted(10000));
        // Connected and monitoring: the engine saw the port request and the monitor switch.
        ASSERT_TRUE(
            WaitFor([&] { return sim.ReceivedOfKind(QStringLiteral("m")).size() == 1; }, 30000));
        QTest::qWait(500);
        ::kill(static_cast<pid_t>(app.process.processId()), sig);
        ASSERT_TRUE(app.process.waitForFinished(20000)) << sig;
        EXPECT_EQ(app.process.exitStatus(), QProcess::NormalExit) << sig;
        EXPECT_EQ(app.process.exitCode(), 0) << sig;
        // The main frame's close wrote the selected tab: the map view, tab 4.
        QSettings settings(app.Settings(), QSettings::IniFormat);
        EXPECT_EQ(settings.value(QStringLiteral("STATUS/ACTIVE")).toInt(), 4) << sig;
    }
}

TEST(AppProcess, HelpAndVersionPrintAndExit) {
    for (const char* option : {"--help", "--version"}) {
        QProcess process;
        process.start(QStringLiteral(VUZEVE_APP), {QString::fromLatin1(option)});
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0) << option;
        const QByteArray out = process.readAllStandardOutput();
        EXPECT_TRUE(out.contains("Vuzeve")) << option << out.constData();
    }
}

}  // namespace
