// vuzeve-aprsis-sim: an APRS internet server on loopback for the demo and load measurements.
#include <sys/prctl.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>

#include "aprsisstandin.h"

// Parses the options into AprsIsStandIn::Options, starts the server and reports the bound port on
// stdout; it returns 1 with the error on stderr if Start fails.
int main(int argc, char** argv) {
    // Never outlive the program or test that started us.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("APRS internet server stand-in. Prints \"LISTENING <port>\" once ready."));
    parser.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("TCP port (0 = any)."),
                                    QStringLiteral("PORT"), QStringLiteral("14580"));
    const QCommandLineOption replay(QStringLiteral("replay"),
                                    QStringLiteral("APRS-IS lines sent after the log-in."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption rate(QStringLiteral("rate"),
                                  QStringLiteral("Lines per second and client (0 = flood)."),
                                  QStringLiteral("N"), QStringLiteral("10"));
    const QCommandLineOption loop(QStringLiteral("loop"), QStringLiteral("Replay for ever."));
    const QCommandLineOption varyCalls(
        QStringLiteral("vary-calls"),
        QStringLiteral("Each round of a looped replay from other SSIDs (new stations)."));
    const QCommandLineOption stats(QStringLiteral("stats"),
                                   QStringLiteral("Print \"SENT <lines>\" every second."));
    const QCommandLineOption loginTimeout(
        QStringLiteral("login-timeout"),
        QStringLiteral("Seconds a client has to log in before it is closed."),
        QStringLiteral("SECONDS"), QStringLiteral("30"));
    const QCommandLineOption keepAlive(QStringLiteral("keepalive"),
                                       QStringLiteral("Seconds between keep-alive lines."),
                                       QStringLiteral("SECONDS"), QStringLiteral("20"));
    parser.addOptions({listen, replay, rate, loop, varyCalls, stats, loginTimeout, keepAlive});
    parser.process(app);

    vuzeve::AprsIsStandIn::Options options;
    // 0, also from text that is not a number, lets the system pick a free port.
    options.listenPort = static_cast<quint16>(parser.value(listen).toUInt());
    options.replayFile = parser.value(replay);
    options.rate = parser.value(rate).toDouble();
    options.loop = parser.isSet(loop);
    options.varyCalls = parser.isSet(varyCalls);
    // Seconds on the command line, milliseconds in Options: 2.5 gives 2500.
    options.loginTimeoutMs = static_cast<int>(parser.value(loginTimeout).toDouble() * 1000);
    // At least 1 ms, so 0 or an unreadable value does not give the keep-alive timer an interval of
    // 0.
    options.keepAliveMs = std::max(1, static_cast<int>(parser.value(keepAlive).toDouble() * 1000));

    vuzeve::AprsIsStandIn server(options);
    QString error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "vuzeve-aprsis-sim: %s\n", qPrintable(error));
        return 1;
    }
    // Flushed at once because stdout into a pipe is block-buffered and a parent reading this line
    // would otherwise wait.
    std::printf("LISTENING %u\n", static_cast<unsigned>(server.Port()));
    std::fflush(stdout);
    QTimer report;
    if (parser.isSet(stats)) {
        // The running total of replayed lines over all clients, flushed for the same reason.
        QObject::connect(&report, &QTimer::timeout, &server, [&server] {
            std::printf("SENT %lld\n", static_cast<long long>(server.LinesSent()));
            std::fflush(stdout);
        });
        report.start(1000);
    }
    return QCoreApplication::exec();
}
