// vuzeve-engine-sim: a packet engine on loopback for the demo and the integration tests.
#include <sys/prctl.h>
#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "enginesimulator.h"

// Reads the options into Options, starts the simulator and then serves until a "quit" command or a
// signal ends the event loop. If Start fails, the error goes to stderr and the exit status is 1.
int main(int argc, char** argv) {
    // Never outlive the program or test that started us, even when it crashes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Packet engine simulator. Prints \"LISTENING <port>\" once ready; reads control "
        "commands on stdin: inject LINE, inject-tx LINE, drop, pause, resume, quit."));
    parser.addHelpOption();
    // "0" lets the system pick a free port. That is why the port printed below comes from
    // ServerPort() and not from this option.
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("TCP port (0 = any)."),
                                    QStringLiteral("PORT"), QStringLiteral("8000"));
    const QCommandLineOption ports(QStringLiteral("ports"),
                                   QStringLiteral("Port information reply text."),
                                   QStringLiteral("TEXT"));
    const QCommandLineOption replay(QStringLiteral("replay"),
                                    QStringLiteral("APRS-IS lines to report as heard frames."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption rate(QStringLiteral("rate"),
                                  QStringLiteral("Frames per second (0 = as fast as possible)."),
                                  QStringLiteral("N"), QStringLiteral("4"));
    const QCommandLineOption loop(QStringLiteral("loop"), QStringLiteral("Replay for ever."));
    const QCommandLineOption onPort(QStringLiteral("on-port"),
                                    QStringLiteral("Radio port of replayed frames."),
                                    QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("Append every received frame as a JSON line."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption noEcho(QStringLiteral("no-echo"),
                                    QStringLiteral("Do not report sent frames back as \"T\"."));
    const QCommandLineOption interleave(
        QStringLiteral("interleave"),
        QStringLiteral("Second traffic file, reported beside the replay round and round."),
        QStringLiteral("FILE"));
    const QCommandLineOption interleaveEvery(
        QStringLiteral("interleave-every"),
        QStringLiteral("Seconds between two lines of the --interleave file."),
        QStringLiteral("SECONDS"), QStringLiteral("5"));
    const QCommandLineOption stats(QStringLiteral("stats"),
                                   QStringLiteral("Print \"SENT <frames>\" every second."));
    const QCommandLineOption answer(
        QStringLiteral("answer"),
        QStringLiteral("Stations (comma-separated) that acknowledge the numbered messages sent "
                       "to them."),
        QStringLiteral("CALLS"));
    const QCommandLineOption answerAfter(
        QStringLiteral("answer-after"),
        QStringLiteral("Milliseconds before such an acknowledgement is reported."),
        QStringLiteral("MS"), QStringLiteral("3000"));
    parser.addOptions({listen, ports, replay, rate, loop, onPort, log, noEcho, interleave,
                       interleaveEvery, stats, answer, answerAfter});
    parser.process(app);

    vuzeve::EngineSimulator::Options options;
    // toUInt gives 0 for text that is not a number, and the cast keeps only the low 16 bits. So
    // 70000 becomes 4464 rather than failing.
    options.listenPort = static_cast<quint16>(parser.value(listen).toUInt());
    // The default port information text in Options is replaced only when --ports is given.
    if (parser.isSet(ports)) {
        options.portInfo = parser.value(ports);
    }
    options.replayFile = parser.value(replay);
    // A rate that does not parse reads as 0, which Options treats as "as fast as the client
    // reads".
    options.rate = parser.value(rate).toDouble();
    options.loop = parser.isSet(loop);
    options.replayPort = parser.value(onPort).toInt();
    options.logFile = parser.value(log);
    options.echo = !parser.isSet(noEcho);
    options.interleaveFile = parser.value(interleave);
    options.interleaveSeconds = parser.value(interleaveEvery).toDouble();
    // "ab1, cd2,,ef3" gives AB1, CD2 and EF3. Empty entries are dropped and each call is trimmed
    // and uppercased before it is stored.
    for (const QString& call : parser.value(answer).split(u',', Qt::SkipEmptyParts)) {
        options.answerCalls.append(call.trimmed().toUpper());
    }
    options.answerAfterMs = parser.value(answerAfter).toInt();

    vuzeve::EngineSimulator simulator(options);
    QString error;
    if (!simulator.Start(&error)) {
        std::fprintf(stderr, "vuzeve-engine-sim: %s\n", qPrintable(error));
        return 1;
    }
    // This is printed only after Start succeeded, so a parent reading stdout knows the server
    // accepts connections. The flush matters because a piped stdout is block buffered and the line
    // would otherwise sit unsent.
    std::printf("LISTENING %u\n", static_cast<unsigned>(simulator.ServerPort()));
    std::fflush(stdout);

    // The timer lives as long as main. It stays stopped unless --stats is given.
    QTimer report;
    if (parser.isSet(stats)) {
        QObject::connect(&report, &QTimer::timeout, &simulator, [&simulator] {
            // Prints the running total of replayed frames since start, not a per-second count.
            std::printf("SENT %lld\n", simulator.FramesReplayed());
            std::fflush(stdout);
        });
        report.start(1000);
    }

    // Watching stdin from the event loop lets commands arrive between socket events without a
    // second thread.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // Keeps a partial command between reads, because one read can end mid-line or bring several
    // lines.
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // A return of 0 means end of file and a negative one means an error. The notifier is
        // disabled so it stops firing on a descriptor that will never deliver again.
        if (n <= 0) {
            input.setEnabled(false);  // stdin closed: keep serving
            return;
        }
        pending.append(buffer, n);
        qsizetype end;
        // Takes each complete line in turn. For example, pending "drop\npau" runs "drop" and keeps
        // "pau" until "se\n" arrives. trimmed() also removes the CR of a CR LF ending.
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            // Blank lines are skipped so they never reach Command.
            if (!line.isEmpty()) {
                simulator.Command(line);
            }
        }
    });
    return QCoreApplication::exec();
}
