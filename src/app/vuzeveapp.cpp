/*
 * Starts and ends the program. ParseCommandLine turns the arguments into AppOptions or an exit
 * code. InitInstance prepares the home folder and makes it the current directory, opens the
 * profile, starts the engine simulator for the demo, then builds the document and the main frame
 * in that order and shows the frame; the destructor takes them down in reverse. Screenshot runs
 * schedule a grab of the frame or of a named window and exit with 0 or 1, and SIGTERM or SIGINT
 * close the frame and quit.
 */
#include "app/vuzeveapp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include "base/logging.h"

#include "app/commandids.h"
#include "app/mainframe.h"
#include "app/programfolders.h"
#include "app/screenshot.h"
#include "app/splashwindow.h"
#include "app/unixsignalwatcher.h"
#include "base/binaryio.h"
#include "base/programversion.h"
#include "gateway/gatewayserver.h"
#include "map/mapfolder.h"
#include "map/vuzeveview.h"

namespace vuzeve {

namespace {

std::optional<CVuzeveDoc::EngineAddress> ParseEngine(const QString& text) {
    // The last colon splits host from port, so "localhost:8000" gives host "localhost" and port
    // 8000.
    const qsizetype colon = text.lastIndexOf(u':');
    // Both -1 (no colon) and 0 (empty host, as in ":8000") fail.
    if (colon <= 0) {
        return std::nullopt;
    }
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    // toUInt fails on an empty or non-numeric port; 0 and values over 65535 are refused, so the
    // cast to quint16 cannot wrap.
    if (!ok || port == 0 || port > 65535) {
        return std::nullopt;
    }
    return CVuzeveDoc::EngineAddress{text.left(colon), static_cast<quint16>(port)};
}

// The whole-world map a new home folder starts with: the one installed with the program,
// else the system's.
QString WorldMapSource() {
    const QString installed = ProgramDataFile(QStringLiteral("maps/earth.jpg"));
    const QString source =
        QFileInfo::exists(installed) ? installed : QString::fromLatin1(kDefaultMapSource);
    qCInfo(lcApp) << "world map from" << source;
    return source;
}

// The internet server list a new user starts with.
void WriteDefaultServerFile(const QString& home) {
    const QString path = home + u'/' + QLatin1String(kServerFileName);
    // An existing server file, possibly edited by the operator, is left as it is.
    if (QFile::exists(path)) {
        return;
    }
    const std::string text = DefaultServerFileText();
    std::string error;
    // A failed write is only logged; the home folder is still used without the file.
    if (!WriteFileAtomically(path.toStdString(),
                             std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                             &error)) {
        qCWarning(lcApp) << QString::fromStdString(error);
    }
}

}  // namespace

std::optional<AppOptions> CVuzeveApp::ParseCommandLine(const QStringList& arguments,
                                                       int* exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vuzeve, an APRS station program."));
    // Our own help option: the toolkit's adds "--help-all", whose text needs its own parsing.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show these options and exit."));
    parser.addOption(help);
    parser.addVersionOption();
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Keep data, maps and settings in DIR."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption engine(
        QStringLiteral("engine"),
        QStringLiteral("Use the packet engine at HOST:PORT for this run."),
        QStringLiteral("HOST:PORT"));
    const QCommandLineOption noSplash(QStringLiteral("no-splash"),
                                      QStringLiteral("Do not show the start-up window."));
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Run against the built-in engine simulator replaying real traffic, in a "
                       "throw-away home folder."));
    const QCommandLineOption demoTraffic(QStringLiteral("demo-traffic"),
                                         QStringLiteral("APRS-IS lines the demo replays."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Write the main window to FILE (PNG) and exit."), QStringLiteral("FILE"));
    const QCommandLineOption after(QStringLiteral("after"),
                                   QStringLiteral("Seconds before the screenshot (default 5)."),
                                   QStringLiteral("SECONDS"));
    const QCommandLineOption tab(QStringLiteral("tab"),
                                 QStringLiteral("Tab to select before the screenshot."),
                                 QStringLiteral("N"));
    const QCommandLineOption dialog(
        QStringLiteral("dialog"),
        QStringLiteral("Picture this window over the main window instead: %1.")
            .arg(Screenshot::WindowNames().join(QStringLiteral(", "))),
        QStringLiteral("NAME"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Size of the main window, such as 900x600."),
                                  QStringLiteral("WIDTHxHEIGHT"));
    const QCommandLineOption tickMs(
        QStringLiteral("tick-ms"),
        QStringLiteral("Run the one-minute tick every MS milliseconds (for tests)."),
        QStringLiteral("MS"));
    parser.addOptions(
        {home, engine, noSplash, demo, demoTraffic, screenshot, after, tab, dialog, size, tickMs});
    // The options the toolkit takes itself (-platform offscreen, -style …) are read here only
    // so that they are no mistake; the application object consumes them later.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                             "qwindowgeometry", "geometry", "qwindowicon", "icon", "qwindowtitle",
                             "title", "display", "style", "stylesheet", "session", "name"}) {
        // These take a value, so the word after them, as in "-platform offscreen", is consumed
        // with the option instead of being reported as an unexpected argument.
        QCommandLineOption toolkit(QString::fromLatin1(name), QString(), QStringLiteral("VALUE"));
        toolkit.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(toolkit);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb"}) {
        QCommandLineOption toolkit(QString::fromLatin1(name));
        toolkit.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(toolkit);
    }

    // A mistake prints what went wrong and the usage, and ends with 2.
    const auto fail = [&parser, exitCode](const QString& error) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(error), qPrintable(parser.helpText()));
        *exitCode = 2;
        return std::nullopt;
    };
    // Order matters: a parse error or a stray argument fails before --help is looked at, so
    // "vuzeve --help extra" ends with 2, and --help wins over --version.
    if (!parser.parse(arguments)) {
        return fail(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fail(QStringLiteral("Unexpected argument '%1'.")
                        .arg(parser.positionalArguments().constFirst()));
    }
    // Help and version also return no options; the exit code 0 set here is what separates them
    // from a mistake's 2.
    if (parser.isSet(help)) {
        std::printf("%s", qPrintable(parser.helpText()));
        *exitCode = 0;
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        const ProgramVersion v = ProgramVersion::Current();
        std::printf("Vuzeve Ver %d.%d\n", v.major, v.minor);
        *exitCode = 0;
        return std::nullopt;
    }

    AppOptions options;
    // Unset values stay empty: an empty home means the default folder, and an empty screenshot
    // path means a normal run.
    options.home = parser.value(home);
    options.splash = !parser.isSet(noSplash);
    options.demo = parser.isSet(demo);
    options.demoTraffic = parser.value(demoTraffic);
    options.screenshot = parser.value(screenshot);
    if (parser.isSet(engine)) {
        options.engine = ParseEngine(parser.value(engine));
        if (!options.engine) {
            return fail(
                QStringLiteral("--engine wants HOST:PORT, not '%1'.").arg(parser.value(engine)));
        }
    }
    bool ok = true;
    if (parser.isSet(after)) {
        // Fractions are allowed, so "--after 2.5" waits 2500 ms in ScheduleScreenshot; negative
        // numbers are refused.
        options.screenshotAfter = parser.value(after).toDouble(&ok);
        if (!ok || options.screenshotAfter < 0) {
            return fail(QStringLiteral("--after wants a number of seconds."));
        }
    }
    if (parser.isSet(tab)) {
        // Tab numbers start at 0; a number past the last tab is not refused here but ignored when
        // the screenshot is taken.
        options.screenshotTab = parser.value(tab).toInt(&ok);
        if (!ok || options.screenshotTab < 0) {
            return fail(QStringLiteral("--tab wants a tab number (0 is the first tab)."));
        }
    }
    options.screenshotDialog = parser.value(dialog);
    if (parser.isSet(size)) {
        // Each side takes three or four digits: "900x600" and "1920x1080" pass, while "90x600" and
        // "10000x600" fail.
        static const QRegularExpression form(QStringLiteral("^(\\d{3,4})x(\\d{3,4})$"));
        const QRegularExpressionMatch match = form.match(parser.value(size));
        if (!match.hasMatch()) {
            return fail(QStringLiteral("--size wants WIDTHxHEIGHT, such as 900x600."));
        }
        options.windowSize = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    if (parser.isSet(tickMs)) {
        const int ms = parser.value(tickMs).toInt(&ok);
        if (!ok || ms <= 0) {
            return fail(QStringLiteral("--tick-ms wants a number of milliseconds."));
        }
        // Positive values below 10 are raised to 10, so "--tick-ms 3" runs the tick every 10 ms.
        options.tickMs = std::max(10, ms);
    }
    return options;
}

QString CVuzeveApp::DefaultHomeFolder() {
    // GenericDataLocation is Qt's per-user shared data folder; the home is "vuzeve" below it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/vuzeve");
}

bool CVuzeveApp::PrepareHomeFolder(const QString& home, QString* error) {
    QDir dir;
    // A new home folder starts with the whole-world map; one the operator emptied stays empty.
    const bool firstStart = !QFileInfo::exists(home + u'/' + QLatin1String(kMapsFolder));
    // The empty entry creates the home itself; mkpath also creates missing parents and succeeds
    // when the folder already exists.
    for (const char* sub : {"", "/Data", "/Maps"}) {
        if (!dir.mkpath(home + QLatin1String(sub))) {
            *error = QStringLiteral("Cannot create the folder %1%2").arg(home, QLatin1String(sub));
            return false;
        }
    }
    if (firstStart) {
        SeedDefaultMap(home, WorldMapSource());
        WriteDefaultServerFile(home);
    }
    return true;
}

CVuzeveApp::CVuzeveApp(AppOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {}

CVuzeveApp::~CVuzeveApp() {
    // The document's contents are cleared while the frame still exists; the frame is then
    // destroyed before the document it was built on.
    if (m_doc) {
        m_doc->DeleteContents();
    }
    m_frame.reset();
    m_doc.reset();
    // The simulator is killed and given up to 2 s to finish.
    if (m_demoEngine) {
        m_demoEngine->kill();
        m_demoEngine->waitForFinished(2000);
    }
}

void CVuzeveApp::UseCNumberFormat() {
    // With LC_NUMERIC "C", the C library formats and parses numbers with a decimal point whatever
    // the user's locale is.
    std::setlocale(LC_NUMERIC, "C");
}

QIcon CVuzeveApp::ApplicationIcon() {
    QIcon icon;
    // Each size is registered separately, so the platform can pick the closest one.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/art/vuzeve-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

bool CVuzeveApp::InitInstance(QString* error) {
    // Done first, so every number read or written afterwards uses the C format.
    UseCNumberFormat();
    QApplication::setWindowIcon(ApplicationIcon());
    if (m_options.demo) {
        // The demo home is a fresh temporary folder, removed when m_demoHome is destroyed with the
        // application object.
        m_demoHome = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                     QStringLiteral("/vuzeve-demo-XXXXXX"));
        if (!m_demoHome->isValid()) {
            *error = QStringLiteral("Cannot create a demo folder");
            return false;
        }
        m_home = m_demoHome->path();
    } else {
        // A relative --home is made absolute before QDir::setCurrent changes what relative paths
        // mean.
        m_home =
            m_options.home.isEmpty() ? DefaultHomeFolder() : QDir(m_options.home).absolutePath();
    }
    if (!PrepareHomeFolder(m_home, error)) {
        return false;
    }
    // Every relative path of the program ("Data", "Maps", "help", …) is below the home.
    QDir::setCurrent(m_home);

    // With an explicit or demo home, the profile is an ini file inside that home; otherwise
    // QtProfile is built without a path.
    if (m_options.demo || !m_options.home.isEmpty()) {
        m_profile = std::make_unique<QtProfile>(m_home + QStringLiteral("/ROVODIR/Vuzeve.ini"));
    } else {
        m_profile = std::make_unique<QtProfile>();
    }
    // Started after the profile exists because it writes the demo station into the profile and
    // sets the engine address before the document is created.
    if (m_options.demo && !StartDemoEngine(error)) {
        return false;
    }

    // No splash on screenshot runs, so it cannot cover the picture.
    if (m_options.splash && m_options.screenshot.isEmpty()) {
        // Relative to the home folder, which is the current directory by now.
        auto* splash = new SplashWindow(QStringLiteral("vuzeve.sys"));
        splash->show();
    }

    // The document must exist before the frame, which is built on it; the engine override is
    // applied before the frame is built.
    m_doc = std::make_unique<CVuzeveDoc>(*m_profile, m_clock);
    if (m_options.engine) {
        m_doc->SetEngineOverride(*m_options.engine);
    }
    m_frame = std::make_unique<CMainFrame>(*m_doc, m_options.tickMs);
    m_doc->OnNewDocument(*m_frame, m_frame->FirstMapView());
    // With no map views saved yet (a new user), the first one shows the world map that a new
    // home folder is given.
    if (m_profile->ReadText("STATUS", "MAPVIEW0", "0") == "0" &&
        QFile::exists(QStringLiteral("Maps/earth.jpg"))) {
        // A missing "MAPVIEW0" reads as "0" and counts as no saved view; the map is centred only
        // when it loaded.
        CVuzeveView& map = m_frame->FirstMapView();
        if (map.LoadMap(QStringLiteral("Maps/earth.jpg"))) {
            map.CentreOn(m_frame->OwnLatitude(), m_frame->OwnLongitude());
        }
    }
    m_frame->AttachDocument();

    m_signals = new UnixSignalWatcher(this);
    // The frame closes first so that its usual closing path runs, then the event loop is told to
    // quit.
    connect(m_signals, &UnixSignalWatcher::TerminationRequested, this, [this](int number) {
        qCInfo(lcApp) << "signal" << number << "- closing";
        m_frame->close();
        QCoreApplication::quit();
    });
    // A quit started elsewhere also closes the frame; the check covers a frame that is already
    // gone.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_frame) {
            m_frame->close();
        }
    });

    // A new installation is asked for its call, position and engine first, before anything
    // could go on the air. The demo brings its own station; a screenshot run asks nothing.
    const bool firstStart = !m_options.demo && m_options.screenshot.isEmpty() &&
                            m_profile->ReadText("SETTINGS", "MYCALL", "").empty();
    // Applied before show, so the first paint already has the requested size.
    if (m_options.windowSize.isValid()) {
        m_frame->resize(m_options.windowSize);
    }
    m_frame->show();
    if (!m_options.screenshot.isEmpty()) {
        ScheduleScreenshot();
    }
    if (firstStart) {
        // A zero-delay timer opens the Setup Station sheet once the event loop runs, after the
        // frame has appeared.
        QTimer::singleShot(0, m_frame.get(), [this] { m_frame->OpenSettings(cmd::kSetupStation); });
    }
    return true;
}

bool CVuzeveApp::StartDemoEngine(QString* error) {
    QString traffic = m_options.demoTraffic;
    if (traffic.isEmpty()) {
        // Without --demo-traffic the installed sample is replayed; the message file is always the
        // installed one.
        traffic = ProgramDataFile(QStringLiteral("demo/aprs-is-sample.txt"));
    }
    const QString messages = ProgramDataFile(QStringLiteral("demo/demo-messages.txt"));
    // Both files are checked before the simulator is launched, so a missing one is reported by
    // name.
    for (const QString& file : {traffic, messages}) {
        if (!QFileInfo::exists(file)) {
            *error = QStringLiteral("The demo traffic %1 is missing").arg(file);
            return false;
        }
    }
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/vuzeve-engine-sim");
    m_demoEngine = std::make_unique<QProcess>();
    // The simulator's stderr goes to ours, while its stdout stays readable here for the listening
    // line.
    m_demoEngine->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Beside the real capture (which carries no messages), a few messages and bulletins; the
    // stations that write to the demo station acknowledge what it sends them.
    m_demoEngine->start(
        program,
        {QStringLiteral("--listen"), QStringLiteral("0"), QStringLiteral("--replay"), traffic,
         QStringLiteral("--rate"), QStringLiteral("4"), QStringLiteral("--loop"),
         QStringLiteral("--interleave"), messages, QStringLiteral("--interleave-every"),
         QStringLiteral("3"), QStringLiteral("--answer"), QStringLiteral("DL1ABC,OE3ABC")});
    if (!m_demoEngine->waitForStarted(5000)) {
        *error = QStringLiteral("Cannot start the engine simulator %1").arg(program);
        return false;
    }
    // The simulator tells on its first line where it listens.
    QByteArray line;
    // Reads until a full line has arrived; each wait allows 5 s of silence, so a silent simulator
    // ends the loop with a partial line.
    while (!line.endsWith('\n') && m_demoEngine->waitForReadyRead(5000)) {
        line += m_demoEngine->readLine();
    }
    const QList<QByteArray> words = line.trimmed().split(' ');
    // The expected line has exactly two words, such as "LISTENING 4711".
    if (words.size() != 2 || words[0] != "LISTENING") {
        *error = QStringLiteral("The engine simulator did not start");
        return false;
    }
    m_options.engine = CVuzeveDoc::EngineAddress{QStringLiteral("127.0.0.1"),
                                                 static_cast<quint16>(words[1].toUInt())};

    // A demo station that beacons on the simulator's first port.
    if (m_profile->ReadText("SETTINGS", "MYCALL", "").empty()) {
        m_profile->WriteText("SETTINGS", "MYCALL", "DEMO-7");
        m_profile->WriteText("SETTINGS", "RADIOPORTSTX", "0,");
        m_profile->WriteText("SETTINGS", "POSLATITUDE", "5207.23N");
        m_profile->WriteText("SETTINGS", "POSLONGITUDE", "00921.62E");
        m_profile->WriteText("SETTINGS", "LATITUDE", "52.120500");
        m_profile->WriteText("SETTINGS", "LONGITUDE", "9.360333");
        m_profile->WriteInt("SETTINGS", "POSEVERY", 10);
    }
    return true;
}

void CVuzeveApp::ScheduleScreenshot() {
    // Seconds become milliseconds: 5 gives 5000 and 2.5 gives 2500.
    const int ms = static_cast<int>(m_options.screenshotAfter * 1000);
    QTimer::singleShot(ms, this, [this] {
        // A tab number out of range is ignored, and the current tab is pictured.
        if (m_options.screenshotTab >= 0 && m_options.screenshotTab < m_frame->TabCount()) {
            m_frame->SelectTab(m_options.screenshotTab);
            m_doc->ActivateView(m_options.screenshotTab);
        }
        QWidget* target = m_frame.get();
        if (!m_options.screenshotDialog.isEmpty()) {
            QString error;
            // If the window cannot be opened, the frame is closed and the loop exits with 1
            // without a picture.
            target = Screenshot::OpenWindow(m_options.screenshotDialog, *m_frame, *m_doc, &error);
            if (target == nullptr) {
                std::fprintf(stderr, "cannot picture %s: %s\n",
                             qPrintable(m_options.screenshotDialog), qPrintable(error));
                m_frame->close();
                QCoreApplication::exit(1);
                return;
            }
        }
        // Let the newly shown window lay itself out and paint before the grab.
        QTimer::singleShot(300, this, [this, target = QPointer<QWidget>(target)] {
            QString error = QStringLiteral("the window was closed");
            const bool saved =
                target != nullptr && Screenshot::Save(*target, m_options.screenshot, &error);
            if (!saved) {
                std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(m_options.screenshot),
                             qPrintable(error));
            }
            m_frame->close();
            // The exit code is 0 only when the PNG was written; the frame is closed either way.
            QCoreApplication::exit(saved ? 0 : 1);
        });
    });
}

}  // namespace vuzeve
