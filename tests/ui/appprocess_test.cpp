// The program as a whole, started as its own process the way users start it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>

#include "enginesimprocess.h"

namespace {

// Starts the built program with a fresh temporary home and no splash, on the offscreen platform,
// so it needs no display. The destructor kills the process and waits up to three seconds, so a
// failed assertion does not leave it running.
struct RunningApp {
    explicit RunningApp(const QStringList& extra) {
        QStringList args = {QStringLiteral("--home"), home.path(), QStringLiteral("--no-splash")};
        args << extra;
        // ForwardedChannels sends the program's own output to the test's output, so its messages
        // appear in the test log.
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
    // The settings file the program writes under its home; the test reads it only after the
    // process has exited.
    QString Settings() const { return home.path() + QStringLiteral("/ROVODIR/Vuzeve.ini"); }

    QTemporaryDir home;
    QProcess process;
};

// Each of SIGTERM and SIGINT gets a fresh simulator replaying sample traffic at rate 50 and a
// fresh program. The signal must end the program with exit code 0 and leave the same stored tab as
// a normal close.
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
        // Half a second more of running after the monitor request, so the signal reaches a program
        // that is already connected and monitoring.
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

// The command line is answered before anything needs a display: run as over SSH, with no
// display and no platform chosen.
struct CommandLineRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program with the display variables removed and returns its exit code and both outputs.
// On a hang or an abnormal exit it kills the process and returns exit code -1 with whatever error
// output there was, so that case fails on its exit code instead of stopping the loop.
CommandLineRun RunWithoutDisplay(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VUZEVE_APP), arguments);
    CommandLineRun run;
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished(3000);
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(AppProcess, CommandLineIsAnsweredWithoutADisplay) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* out;  // expected in the standard output
        const char* err;  // expected in the error output
    };
    // Exit code 0 is for the help and version answers and 2 for any mistake. out and err are
    // substrings to look for, and an empty one matches any output, because every string contains
    // the empty string.
    const Case cases[] = {
        {{QStringLiteral("--help")}, 0, "--home <DIR>", ""},
        {{QStringLiteral("-h")}, 0, "--engine <HOST:PORT>", ""},
        {{QStringLiteral("--version")}, 0, "Vuzeve Ver ", ""},
        // The toolkit's own options are no mistake.
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version")},
         0,
         "Vuzeve Ver ",
         ""},
        {{QStringLiteral("--bogus")}, 2, "", "Unknown option 'bogus'."},
        {{QStringLiteral("stray")}, 2, "", "Unexpected argument 'stray'."},
        {{QStringLiteral("--engine"), QStringLiteral("localhost")}, 2, "", "--engine wants"},
        {{QStringLiteral("--engine"), QStringLiteral("localhost:99999")}, 2, "", "--engine wants"},
        {{QStringLiteral("--tick-ms"), QStringLiteral("soon")}, 2, "", "--tick-ms wants"},
        {{QStringLiteral("--tab"), QStringLiteral("-1")}, 2, "", "--tab wants"},
        {{QStringLiteral("--home")}, 2, "", "Missing value after '--home'."},
    };
    for (const Case& c : cases) {
        const QString name = c.arguments.join(u' ');
        const CommandLineRun run = RunWithoutDisplay(c.arguments);
        // The error output is added to the failure message, so an unexpected exit code shows what
        // the program said.
        EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(name) << qPrintable(run.err);
        EXPECT_TRUE(run.out.contains(QString::fromLatin1(c.out))) << qPrintable(name);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.err))) << qPrintable(name);
        if (c.exitCode == 2) {
            // A mistake shows the usage too, on the error output only.
            EXPECT_TRUE(run.err.contains(QStringLiteral("Usage:"))) << qPrintable(name);
            EXPECT_TRUE(run.out.isEmpty()) << qPrintable(name);
        }
    }
}

// Every option the README's command-line table names is in --help.
TEST(AppProcess, HelpListsEveryOptionOfTheReadme) {
    // The README is found one folder above the data folder.
    QFile readme(QStringLiteral(VUZEVE_DATA_DIR "/../README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("\n## Command line"));
    ASSERT_GE(start, 0) << "README has no command-line section";
    // The section ends at the next second-level heading, or at the end of the text when there is
    // none. Searching from start + 1 skips the section's own heading.
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
    const QString section = text.mid(start, end < 0 ? -1 : end - start);
    QStringList named;
    // Only names in backticks that start with two dashes count, so "`--tick-ms <N>`" yields
    // --tick-ms, while short forms such as -h are not collected.
    static const QRegularExpression option(QStringLiteral("`(--[a-z][a-z-]*)"));
    for (auto it = option.globalMatch(section); it.hasNext();) {
        named << it.next().captured(1);
    }
    ASSERT_FALSE(named.isEmpty());
    const CommandLineRun run = RunWithoutDisplay({QStringLiteral("--help")});
    ASSERT_EQ(run.exitCode, 0);
    for (const QString& name : named) {
        // Requiring a space or line end after the name keeps a longer option from standing in for
        // a shorter one: --tab alone would not be found inside --table.
        EXPECT_TRUE(run.out.contains(name + u' ') || run.out.contains(name + u'\n'))
            << qPrintable(name) << " is missing from --help";
    }
}

}  // namespace
