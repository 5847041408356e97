#pragma once

#include <QIcon>
#include <QObject>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "app/vuzevedoc.h"
#include "base/clock.h"
#include "base/qtprofile.h"

namespace vuzeve {

class CMainFrame;
class UnixSignalWatcher;

// What the command line asks for.
struct AppOptions {
    QString home;                                     // --home DIR
    std::optional<CVuzeveDoc::EngineAddress> engine;  // --engine HOST:PORT
    bool splash = true;                               // --no-splash
    int tickMs = 60000;                               // --tick-ms N (tests)
    bool demo = false;                                // --demo
    QString demoTraffic;                              // --demo-traffic FILE
    QString screenshot;                               // --screenshot FILE
    double screenshotAfter = 5.0;                     // --after SECONDS
    int screenshotTab = -1;                           // --tab N
    QString screenshotDialog;                         // --dialog NAME
    QSize windowSize;                                 // --size WIDTHxHEIGHT
};

// Start-up: the home folder, the settings, the splash, the document and the main frame.
class CVuzeveApp : public QObject {
    Q_OBJECT
public:
    // Parses the command line; prints and exits for --help/--version (returns nothing then,
    // with `exitCode` set).
    static std::optional<AppOptions> ParseCommandLine(const QStringList& arguments, int* exitCode);
    // The home folder for a run: --home, else $XDG_DATA_HOME/vuzeve (~/.local/share/vuzeve).
    static QString DefaultHomeFolder();
    // Creates the home folder with Data, Maps and help, and seeds what a first start needs.
    static bool PrepareHomeFolder(const QString& home, QString* error);
    // Numbers in frames, settings and files are written and read with a decimal point,
    // whatever the operator's locale: the application object sets the C library's locale
    // from the environment, and a "," in "%.2f" would go out on the air.
    static void UseCNumberFormat();
    // The program's icon in every size it is drawn in (the windows and About show it).
    static QIcon ApplicationIcon();

    explicit CVuzeveApp(AppOptions options, QObject* parent = nullptr);
    ~CVuzeveApp() override;

    // Runs the start-up steps; false (with a reason) when the program cannot start.
    bool InitInstance(QString* error);

    CMainFrame* Frame() const { return m_frame.get(); }
    CVuzeveDoc* Doc() const { return m_doc.get(); }
    QtProfile* Settings() const { return m_profile.get(); }
    const QString& Home() const { return m_home; }

private:
    bool StartDemoEngine(QString* error);
    void ScheduleScreenshot();

    AppOptions m_options;
    QString m_home;
    std::unique_ptr<QTemporaryDir> m_demoHome;
    std::unique_ptr<QProcess> m_demoEngine;
    std::unique_ptr<QtProfile> m_profile;
    SystemClock m_clock;
    std::unique_ptr<CVuzeveDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    UnixSignalWatcher* m_signals = nullptr;
};

}  // namespace vuzeve
