#pragma once

#include <QByteArray>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <functional>
#include <memory>

#include "engine/pesocket.h"

class QMenu;
class QToolBar;

namespace vuzeve {

class AlarmNotice;
class CVuzeveDoc;
class CVuzeveView;
class GateWay;
class HelpBrowser;
class PropertySheet;

// The program's main window: menus, tool bar, the tab strip with one tab per view of the
// document, the status bar with station count, mouse position, distance, link state and
// the transmit and receive lamps, and the one-minute timer that drives the document. It owns
// the internet gateway while "Connect To APRS Server ..." is checked.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kMinuteTimerMs = 60000;
    static constexpr int kLampMs = 1000;
    // The station count in the status bar changes at most this often: a new text lays the
    // status bar out again, and a busy feed adds stations at every turn of the event loop.
    static constexpr int kCountMs = 100;
    // How often a menu or tool bar hint in the status bar checks that it is still pointed at.
    static constexpr int kHintCheckMs = 250;
    // How long the status bar names a station whose alarm sounded, and how long the window
    // asks for attention.
    static constexpr int kAlarmNoteMs = 15000;
    static constexpr int kAlarmAttentionMs = 3000;

    explicit CMainFrame(CVuzeveDoc& doc, int minuteTickMs = kMinuteTimerMs);
    ~CMainFrame() override;

    // The map view created with the frame.
    CVuzeveView& FirstMapView() { return *m_firstMapView; }

    // Tab strip, used by the document (which keeps its view list in step with it).
    int AddTab(const QString& text);
    void SetTabText(int index, const QString& text);
    void SelectTab(int index);  // without notification
    int SelectedTab() const { return m_tabs->currentIndex(); }
    int TabCount() const { return m_tabs->count(); }
    QString TabText(int index) const { return m_tabs->tabText(index); }
    void DeleteTab(int index);
    QTabBar* TabBar() const { return m_tabs; }

    // The document's views live in one stack; the tab strip chooses.
    void AddViewWidget(QWidget* view);
    void RemoveViewWidget(QWidget* view);
    void ShowView(QWidget* view);

    // The menu or tool bar action of a command id (app/commandids.h), or null.
    QAction* CommandAction(int id) const { return m_actions.value(id, nullptr); }
    // Runs a command as if chosen from the menu (when its action is enabled).
    void RunCommand(int id);
    // Reads the enabled and checked states of all commands again.
    void UpdateCommandStates();

    // Lamps.
    void SetRxLamp(bool on);
    void SetTxLamp(bool on);
    bool RxLampOn() const { return m_rxOn; }
    bool TxLampOn() const { return m_txOn; }

    // Status bar panes (tests read them).
    // The station pane after the count waiting for its interval is shown.
    QString StationPaneText();
    QString PositionPaneText() const { return m_positionPane->text(); }
    QString DistancePaneText() const { return m_distancePane->text(); }

    // The own station's position from "POSLATITUDE"/"POSLONGITUDE"; read at creation and
    // again after the settings change.
    void ReadOwnPosition();
    double OwnLatitude() const { return m_ownLatitude; }
    double OwnLongitude() const { return m_ownLongitude; }

    // Called once after the document is set up: wires the document's signals.
    void AttachDocument();

    // Opens the settings sheet of "Properties ...", "Setup ..." or "Setup Station ..." (modal to
    // the frame, without blocking); after OK the views and the own position follow the new
    // settings. Returns the sheet (deleted when it closes), or null for another command.
    PropertySheet* OpenSettings(int commandId);

    // Asks the window system to draw the operator's attention to the program (for `ms`
    // milliseconds; 0 until the window is activated).
    void RequestAttention(int ms);
    // How often attention was asked for (tests: the window system's answer cannot be seen).
    int AttentionRequests() const { return m_attentionRequests; }
    // The bar that tells of a station marked with "Alarm" heard again.
    AlarmNotice* Notice() const { return m_alarmNotice; }

    // Replaces the modal about box (tests).
    void SetAboutBox(std::function<void()> show) { m_showAbout = std::move(show); }
    // Replaces the desktop's opener of the manual; false = no browser (tests).
    void SetHelpOpener(std::function<bool(const QString& page)> open) {
        m_openHelp = std::move(open);
    }
    // The program's own window on the manual, while it is open.
    HelpBrowser* HelpWindow() const;

    // The internet gateway. Starts it on an entry of the server file ("host:port;filter");
    // `interactive` tells the operator when the first attempt fails. Nothing while one runs.
    void StartGateway(const QString& entry, bool interactive);
    // Stops and releases the gateway (its worker has ended when this returns).
    void StopGateway();
    GateWay* Gateway() const { return m_gateway.get(); }
    QString GatewayPaneText() const { return m_gatewayPane->text(); }
    // Scales the gateway's delays and time-outs (tests).
    void SetGatewayTimeScale(double scale) { m_gatewayTimeScale = scale; }

public Q_SLOTS:
    // One line from the internet gateway, converted to monitor text; the gateway's thread
    // reaches this by a queued invocation.
    void OnGatewayFrame(QByteArray text, int port);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Menu and tool bar hints (status tips) go through ShowHint.
    bool event(QEvent* event) override;

private:
    QAction* AddCommand(int id, const QString& text, std::function<void()> handler = {});
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void OnTabChanged(int index);
    void OnNewFrame();
    void OnCloseView();
    void OnHelp();
    void OnAbout();
    void OnLiveUpdate();
    // "Send Message" of the Actions menu: to the station selected in the station list, else
    // to whoever the operator types in.
    void OnSendMessage();
    void OnStationAlarm(int stationId, const QString& call);
    void OnMapCommand(int id);
    void AfterSettings(int commandId);
    void OnLinkStateChanged(PESocket::LinkState state);
    void UpdateLinkText();
    void UpdateMonitorMenu();
    void UpdateStationCount(int count);
    void ShowStationCount();
    void UpdateCursorPanes();
    void OnConnectAprsServer();
    // Connects again when the gateway was on when the program last closed.
    void RestoreGateway();
    void UpdateGatewayText();
    // Shows a hint in the status bar (over the left panes) or takes it away (empty text).
    void ShowHint(const QString& hint);
    // A hint lasts while a menu is open or the pointer is on the button it describes: it must
    // not stay over the station count when the event that takes it away never came.
    void CheckHint();

    CVuzeveDoc& m_doc;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    CVuzeveView* m_firstMapView = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_infoPane = nullptr;
    QLabel* m_distancePane = nullptr;
    QLabel* m_positionPane = nullptr;
    QLabel* m_linkPane = nullptr;
    QLabel* m_gatewayPane = nullptr;
    QLabel* m_txPane = nullptr;
    QLabel* m_rxPane = nullptr;
    QMenu* m_monitorMenu = nullptr;
    AlarmNotice* m_alarmNotice = nullptr;
    int m_attentionRequests = 0;
    QHash<int, QAction*> m_actions;
    QTimer m_minuteTimer;
    QTimer m_rxTimer;
    QTimer m_countTimer;
    int m_stationCount = 0;
    bool m_countShown = false;
    QTimer m_txTimer;
    QTimer m_linkTimer;
    QTimer m_gatewayTimer;  // counts down the gateway's next attempt in its pane
    QTimer m_hintTimer;
    QString m_hint;  // the hint shown, empty when none
    std::unique_ptr<GateWay> m_gateway;
    double m_gatewayTimeScale = 1.0;
    QPixmap m_lampPixmaps[4];  // rx off, rx on, tx off, tx on
    double m_ownLatitude = 0.0;
    double m_ownLongitude = 0.0;
    std::function<void()> m_showAbout;
    std::function<bool(const QString&)> m_openHelp;
    QPointer<HelpBrowser> m_helpBrowser;
    bool m_rxOn = false;
    bool m_txOn = false;
    bool m_lampsDrawn = false;
    bool m_closed = false;
};

}  // namespace vuzeve
