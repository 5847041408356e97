/*
 * Builds the main window around a document: a tab bar, the alarm bar and a stack of views, with
 * menus and a tool bar made from one table of actions keyed by command id. Map commands without a
 * handler of their own go to the document's active map view. Before any menu opens,
 * UpdateCommandStates() sets enabled and checked states from the document, the active map view and
 * the monitor view. The constructor builds only widgets and timers; AttachDocument() then connects
 * the document's signals and brings panes, menus and gateway to its state. Closing saves the
 * active tab and the gateway state once, then empties the document.
 */
#include "app/mainframe.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/aboutbox.h"
#include "app/alarmnotice.h"
#include "app/commandids.h"
#include "app/helpbrowser.h"
#include "app/programfolders.h"
#include "app/settingssheets.h"
#include "app/vuzevedoc.h"
#include "aprs/coordinates.h"
#include "base/desktophandler.h"
#include "base/programversion.h"
#include "gateway/gateway.h"
#include "map/distancetext.h"
#include "map/vuzeveview.h"
#include "update/liveupdate.h"
#include "views/airtext.h"
#include "views/monitorview.h"
#include "views/stationlistview.h"
#include "widgets/propertysheet.h"
#include "widgets/toolicons.h"

namespace vuzeve {

// minuteTickMs sets the interval of the timer that drives the document's minute tick.
CMainFrame::CMainFrame(CVuzeveDoc& doc, int minuteTickMs) : m_doc(doc) {
    setWindowTitle(QStringLiteral("Vuzeve"));
    resize(1100, 750);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new QTabBar(central);
    m_tabs->setObjectName(QStringLiteral("viewTabs"));
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);
    m_stack = new QStackedWidget(central);
    m_alarmNotice = new AlarmNotice(central);
    connect(m_alarmNotice, &AlarmNotice::ShowOnMap, this,
            [this](int stationId) { m_doc.ShowStationOnMap(stationId); });
    // The alarm bar sits between the tabs and the views; only the stack takes spare height.
    layout->addWidget(m_tabs);
    layout->addWidget(m_alarmNotice);
    layout->addWidget(m_stack, 1);
    setCentralWidget(central);

    // Order matters: the menus use the actions, the tool bar needs the Toolbar toggle that
    // CreateMenus() adds, and UpdateCommandStates() needs the tool bar.
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    // The own position is cached for the distance pane and read again after settings are accepted.
    ReadOwnPosition();

    // The document adds the views with their tabs (OnNewDocument).
    m_firstMapView = new CVuzeveView(m_doc);
    connect(m_tabs, &QTabBar::currentChanged, this, &CMainFrame::OnTabChanged);

    m_minuteTimer.setInterval(minuteTickMs);
    connect(&m_minuteTimer, &QTimer::timeout, this, [this] { m_doc.OnMinuteTick(); });
    m_minuteTimer.start();

    // Single-shot lamp timers, restarted on each frame, keep a lamp lit until kLampMs after the
    // last frame.
    m_rxTimer.setSingleShot(true);
    // The count timer spaces station count updates kCountMs apart; see UpdateStationCount().
    m_countTimer.setSingleShot(true);
    m_countTimer.setInterval(kCountMs);
    connect(&m_countTimer, &QTimer::timeout, this, &CMainFrame::ShowStationCount);
    connect(&m_rxTimer, &QTimer::timeout, this, [this] { SetRxLamp(false); });
    m_txTimer.setSingleShot(true);
    connect(&m_txTimer, &QTimer::timeout, this, [this] { SetTxLamp(false); });
    // Runs only while the link is reconnecting, to count down the retry seconds.
    m_linkTimer.setInterval(1000);
    connect(&m_linkTimer, &QTimer::timeout, this, &CMainFrame::UpdateLinkText);
    m_gatewayTimer.setInterval(1000);
    connect(&m_gatewayTimer, &QTimer::timeout, this, &CMainFrame::UpdateGatewayText);
    // Polls whether the hint in the status bar still has a source; ShowHint() starts it.
    m_hintTimer.setInterval(kHintCheckMs);
    connect(&m_hintTimer, &QTimer::timeout, this, &CMainFrame::CheckHint);
}

CMainFrame::~CMainFrame() {
    // The gateway hands its lines to the document through this frame.
    m_gateway.reset();
}

// Registers the action under id, with the id as its data. A handler wins; without one, a map
// command is routed to OnMapCommand(), and any other id gets an action that does nothing when
// triggered.
QAction* CMainFrame::AddCommand(int id, const QString& text, std::function<void()> handler) {
    auto* action = new QAction(text, this);
    action->setData(id);
    m_actions.insert(id, action);
    if (handler) {
        connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    } else if (CVuzeveView::IsMapCommand(id)) {
        connect(action, &QAction::triggered, this, [this, id] { OnMapCommand(id); });
    }
    return action;
}

void CMainFrame::CreateActions() {
    AddCommand(cmd::kNewFrame, tr("New Frame"), [this] {
        OnNewFrame();
    })->setIcon(MakeToolIcon(ToolIcon::NewFrame));
    AddCommand(cmd::kLoadMap, tr("Load Map..."))->setIcon(MakeToolIcon(ToolIcon::LoadMap));
    AddCommand(cmd::kClose, tr("Close"), [this] { OnCloseView(); });
    AddCommand(cmd::kSaveMapSelections, tr("Save Current Map Selections"),
               [this] { m_doc.SaveMapSelections(); });
    AddCommand(cmd::kFindBestMap, tr("Find Best Map"));
    QAction* print = AddCommand(cmd::kFilePrint, tr("Print..."));
    print->setIcon(MakeToolIcon(ToolIcon::Print));
    print->setShortcut(QKeySequence::Print);
    AddCommand(cmd::kFilePrintPreview, tr("Print Preview"));
    AddCommand(cmd::kFilePrintSetup, tr("Print Setup..."), [this] {
        // Edits the document's printer in a modal page setup dialog.
        QPageSetupDialog dialog(&m_doc.Printer(), this);
        dialog.exec();
    });
    AddCommand(cmd::kUseMapPoint, tr("Use External Map (KML)"), [this] {
        m_doc.StartMapPoint();
        // Starting or stopping changes whether "Stop External Map" is enabled, so the states are
        // refreshed at once.
        UpdateCommandStates();
    });
    AddCommand(cmd::kStopExternalMap, tr("Stop External Map"), [this] {
        m_doc.StopMapPoint();
        UpdateCommandStates();
    });
    AddCommand(cmd::kConnectAprsServer, tr("Connect To APRS Server ..."), [this] {
        OnConnectAprsServer();
    })->setCheckable(true);
    AddCommand(cmd::kLiveUpdate, tr("Live Update ..."), [this] { OnLiveUpdate(); });
    QAction* exit = AddCommand(cmd::kAppExit, tr("Exit"), [this] { close(); });
    exit->setShortcut(QKeySequence::Quit);

    AddCommand(cmd::kSetupStation, tr("Setup Station ..."),
               [this] { OpenSettings(cmd::kSetupStation); });
    AddCommand(cmd::kSetup, tr("Setup ..."), [this] { OpenSettings(cmd::kSetup); });
    AddCommand(cmd::kProperties, tr("Properties ..."), [this] {
        OpenSettings(cmd::kProperties);
    })->setIcon(MakeToolIcon(ToolIcon::Properties));

    AddCommand(cmd::kGpsView, tr("GPS View"), [this] {
        m_doc.ToggleGpsView();
    })->setCheckable(true);
    AddCommand(cmd::kMonitorAllPorts, tr("All Ports"), [this] {
        if (MonitorView* monitor = m_doc.GetMonitorView()) {
            monitor->OnPortCommand(cmd::kMonitorAllPorts);
        }
        UpdateCommandStates();
    })->setCheckable(true);
    QAction* zoomIn = AddCommand(cmd::kZoomIn, tr("Zoom In"));
    zoomIn->setIcon(MakeToolIcon(ToolIcon::ZoomIn));
    zoomIn->setShortcut(QKeySequence(Qt::Key_Plus));
    QAction* zoomOut = AddCommand(cmd::kZoomOut, tr("Zoom Out"));
    zoomOut->setIcon(MakeToolIcon(ToolIcon::ZoomOut));
    zoomOut->setShortcut(QKeySequence(Qt::Key_Minus));
    QAction* original = AddCommand(cmd::kOriginalSize, tr("Original Size"));
    original->setIcon(MakeToolIcon(ToolIcon::OriginalSize));
    original->setShortcut(QKeySequence(Qt::Key_Home));
    AddCommand(cmd::kFitToWindow, tr("Fit to Window"))
        ->setIcon(MakeToolIcon(ToolIcon::FitToWindow));
    AddCommand(cmd::kPanMode, tr("Pan Mode"))->setIcon(MakeToolIcon(ToolIcon::Pan));
    AddCommand(cmd::kDistanceMode, tr("Distance Calculator Mode"))
        ->setIcon(MakeToolIcon(ToolIcon::Distance));
    AddCommand(cmd::kEagleEye, tr("Eagle Eye"))->setIcon(MakeToolIcon(ToolIcon::EagleEye));
    AddCommand(cmd::kDrawCoverage, tr("Draw Coverage Area"))
        ->setIcon(MakeToolIcon(ToolIcon::Coverage));
    AddCommand(cmd::kStationsAll, tr("All"));
    AddCommand(cmd::kStationsFixed, tr("Fixed"));
    AddCommand(cmd::kStationsVehicles, tr("Vehicles"));
    AddCommand(cmd::kStationsObjects, tr("Objects"));
    AddCommand(cmd::kStationsWeather, tr("Weather"));
    AddCommand(cmd::kStationsDigi, tr("Digi"));
    AddCommand(cmd::kStationsTcpip, tr("TCP/IP"));
    AddCommand(cmd::kRedraw, tr("Redraw"));
    // These show the active map's modes and station filters; UpdateCommandStates() sets their
    // checks.
    for (int id :
         {cmd::kPanMode, cmd::kDistanceMode, cmd::kEagleEye, cmd::kDrawCoverage, cmd::kStationsAll,
          cmd::kStationsFixed, cmd::kStationsVehicles, cmd::kStationsObjects, cmd::kStationsWeather,
          cmd::kStationsDigi, cmd::kStationsTcpip}) {
        // Each of these ids was added just above, so value() finds an action.
        m_actions.value(id)->setCheckable(true);
    }

    AddCommand(cmd::kTxPosition, tr("TX Position"), [this] {
        m_doc.TxPosition();
    })->setIcon(MakeToolIcon(ToolIcon::TxPosition));
    AddCommand(cmd::kSendMessage, tr("Send Message"), [this] { OnSendMessage(); });
    AddCommand(cmd::kUserCriteria, tr("User Criteria"));

    AddCommand(cmd::kNewObject, tr("New Object ..."), [this] { m_doc.OnNewObject(); });
    AddCommand(cmd::kEditObject, tr("Edit Object ..."), [this] { m_doc.OnEditObject(); });
    AddCommand(cmd::kDeleteObject, tr("Delete Object ..."), [this] { m_doc.OnDeleteObject(); });

    QAction* help = AddCommand(cmd::kHelp, tr("Help"), [this] { OnHelp(); });
    help->setIcon(MakeToolIcon(ToolIcon::Help));
    help->setShortcut(QKeySequence::HelpContents);
    AddCommand(cmd::kAppAbout, tr("About"), [this] {
        OnAbout();
    })->setIcon(MakeToolIcon(ToolIcon::About));

    // Status tips drop " ..." and every dot: "Setup Station ..." gives "Setup Station", "Load
    // Map..." gives "Load Map". The Toolbar and Status Bar toggles are added later, so they get
    // none.
    for (QAction* action : std::as_const(m_actions)) {
        action->setStatusTip(action->text().remove(QStringLiteral(" ...")).remove(u'.'));
    }
}

void CMainFrame::CreateMenus() {
    // A zero in an id list stands for a separator.
    const auto add = [this](QMenu* menu, std::initializer_list<int> ids) {
        for (int id : ids) {
            if (id == 0) {
                menu->addSeparator();
            } else {
                menu->addAction(m_actions.value(id));
            }
        }
    };
    QMenu* file = menuBar()->addMenu(tr("&File"));
    add(file, {cmd::kNewFrame, cmd::kLoadMap, cmd::kClose, 0, cmd::kSaveMapSelections,
               cmd::kFindBestMap, 0, cmd::kFilePrint, cmd::kFilePrintPreview, cmd::kFilePrintSetup,
               0, cmd::kUseMapPoint, cmd::kStopExternalMap, cmd::kLiveUpdate, 0, cmd::kAppExit});

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    add(edit, {cmd::kSetupStation, cmd::kSetup, cmd::kProperties});

    // The "Monitor" submenu is the fifth entry of the third menu; the port entries follow
    // "All Ports" once the engine has told its ports.
    QMenu* view = menuBar()->addMenu(tr("&View"));
    // The two toggles are made here, outside AddCommand(), so they carry no id data and no status
    // tip; the tool bar toggle is wired in CreateToolBar().
    auto* toolBarToggle = new QAction(tr("Toolbar"), this);
    toolBarToggle->setCheckable(true);
    toolBarToggle->setChecked(true);
    m_actions.insert(cmd::kViewToolBar, toolBarToggle);
    auto* statusBarToggle = new QAction(tr("Status Bar"), this);
    statusBarToggle->setCheckable(true);
    statusBarToggle->setChecked(true);
    connect(statusBarToggle, &QAction::toggled, this,
            [this](bool on) { statusBar()->setVisible(on); });
    m_actions.insert(cmd::kViewStatusBar, statusBarToggle);
    add(view, {cmd::kViewToolBar, cmd::kViewStatusBar, 0, cmd::kGpsView});
    m_monitorMenu = view->addMenu(tr("Monitor"));
    m_monitorMenu->addAction(m_actions.value(cmd::kMonitorAllPorts));
    add(view, {0, cmd::kZoomIn, cmd::kZoomOut, cmd::kOriginalSize, cmd::kFitToWindow, 0,
               cmd::kPanMode, cmd::kDistanceMode, cmd::kEagleEye, 0, cmd::kDrawCoverage});
    QMenu* stations = view->addMenu(tr("Stations"));
    add(stations,
        {cmd::kStationsAll, cmd::kStationsFixed, cmd::kStationsVehicles, cmd::kStationsObjects,
         cmd::kStationsWeather, cmd::kStationsDigi, cmd::kStationsTcpip});
    add(view, {cmd::kRedraw, 0, cmd::kClose});

    QMenu* actions = menuBar()->addMenu(tr("&Actions"));
    add(actions,
        {cmd::kTxPosition, cmd::kSendMessage, cmd::kUserCriteria, 0, cmd::kConnectAprsServer});

    QMenu* objects = menuBar()->addMenu(tr("&Objects"));
    add(objects, {cmd::kNewObject, cmd::kEditObject, cmd::kDeleteObject});

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    add(help, {cmd::kHelp, 0, cmd::kAppAbout});

    // Every menu, submenus included, refreshes the command states just before it opens.
    for (QMenu* menu : {file, edit, view, m_monitorMenu, stations, actions, objects, help}) {
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    }
}

void CMainFrame::CreateToolBar() {
    m_toolBar = addToolBar(tr("Tool Bar"));
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(22, 22));
    // Same list form as the menus: 0 adds a separator.
    for (int id :
         {cmd::kNewFrame, cmd::kLoadMap, cmd::kFilePrint, cmd::kProperties, 0, cmd::kZoomOut,
          cmd::kZoomIn, cmd::kOriginalSize, cmd::kFitToWindow, 0, cmd::kDistanceMode, cmd::kPanMode,
          cmd::kEagleEye, 0, cmd::kDrawCoverage, 0, cmd::kTxPosition, 0, cmd::kAppAbout}) {
        if (id == 0) {
            m_toolBar->addSeparator();
        } else {
            m_toolBar->addAction(m_actions.value(id));
        }
    }
    // Found only because CreateMenus() ran first.
    QAction* toggle = m_actions.value(cmd::kViewToolBar);
    connect(toggle, &QAction::toggled, m_toolBar, &QToolBar::setVisible);
}

void CMainFrame::CreateStatusBar() {
    m_infoPane = new QLabel(this);
    m_infoPane->setObjectName(QStringLiteral("stationPane"));
    m_infoPane->setMinimumWidth(110);
    m_positionPane = new QLabel(this);
    m_positionPane->setObjectName(QStringLiteral("positionPane"));
    m_positionPane->setMinimumWidth(230);
    m_distancePane = new QLabel(this);
    m_distancePane->setObjectName(QStringLiteral("distancePane"));
    m_distancePane->setMinimumWidth(210);
    m_linkPane = new QLabel(this);
    m_linkPane->setObjectName(QStringLiteral("linkPane"));
    m_gatewayPane = new QLabel(this);
    m_gatewayPane->setObjectName(QStringLiteral("gatewayPane"));
    m_txPane = new QLabel(this);
    m_txPane->setToolTip(tr("Transmit"));
    m_rxPane = new QLabel(this);
    m_rxPane->setToolTip(tr("Receive"));
    statusBar()->addWidget(m_infoPane);
    statusBar()->addWidget(m_distancePane);
    statusBar()->addWidget(m_positionPane);
    statusBar()->addPermanentWidget(m_linkPane);
    statusBar()->addPermanentWidget(m_gatewayPane);
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("TX"), this));
    statusBar()->addPermanentWidget(m_txPane);
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("RX"), this));
    statusBar()->addPermanentWidget(m_rxPane);
    // Lamp pictures: 0 and 1 are RX off and on, 2 and 3 are TX off and on.
    m_lampPixmaps[0] = MakeLamp(QColor(60, 80, 60));
    m_lampPixmaps[1] = MakeLamp(QColor(0, 200, 0));
    m_lampPixmaps[2] = MakeLamp(QColor(80, 60, 60));
    m_lampPixmaps[3] = MakeLamp(QColor(230, 30, 30));
    // m_lampsDrawn is still false, so these calls paint the off lamps even though the off state
    // already matches.
    SetTxLamp(false);
    SetRxLamp(false);
    m_lampsDrawn = true;
    // Shows "0 Stations" at once and starts the count timer.
    UpdateStationCount(0);
}

// Connects the document's signals, then brings every pane, the menus and the command states to the
// document's current state, and restores the gateway last.
void CMainFrame::AttachDocument() {
    // Each decoded station lights RX and restarts its timer.
    connect(&m_doc, &CVuzeveDoc::StationDecoded, this, [this] {
        SetRxLamp(true);
        m_rxTimer.start(kLampMs);
    });
    connect(&m_doc, &CVuzeveDoc::FrameTransmitted, this, [this] {
        SetTxLamp(true);
        m_txTimer.start(kLampMs);
    });
    connect(&m_doc, &CVuzeveDoc::LinkStateChanged, this, &CMainFrame::OnLinkStateChanged);
    connect(&m_doc, &CVuzeveDoc::PortsChanged, this, &CMainFrame::UpdateMonitorMenu);
    connect(&m_doc, &CVuzeveDoc::StationCountChanged, this, &CMainFrame::UpdateStationCount);
    connect(&m_doc, &CVuzeveDoc::ActiveViewChanged, this, [this] {
        UpdateCommandStates();
        UpdateCursorPanes();
    });
    connect(&m_doc, &CVuzeveDoc::GpsViewToggled, this, &CMainFrame::UpdateCommandStates);
    connect(&m_doc, &CVuzeveDoc::StationAlarm, this, &CMainFrame::OnStationAlarm);
    UpdateStationCount(m_doc.StationCount());
    UpdateMonitorMenu();
    UpdateLinkText();
    UpdateCommandStates();
    UpdateCursorPanes();
    UpdateGatewayText();
    RestoreGateway();
}

void CMainFrame::RunCommand(int id) {
    QAction* action = CommandAction(id);
    if (action == nullptr) {
        // Port entries live only in the Monitor submenu, so ids in the port range are looked up
        // there by their data.
        if (id >= cmd::kMonitorFirstPort && id <= cmd::kMonitorLastPort) {
            // Triggering the matching entry runs its slot, as a menu click would.
            for (QAction* item : m_monitorMenu->actions()) {
                if (item->data().toInt() == id) {
                    item->trigger();
                }
            }
        }
        return;
    }
    // States are refreshed first, so a command disabled in the current state does not run.
    UpdateCommandStates();
    if (action->isEnabled()) {
        action->trigger();
    }
}

void CMainFrame::UpdateCommandStates() {
    // With no active map view, every map command is disabled and unchecked.
    CVuzeveView* map = m_doc.GetActiveMapView();
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const int id = it.key();
        QAction* action = it.value();
        if (CVuzeveView::IsMapCommand(id)) {
            // The map view decides for each id; checks are set only on checkable actions.
            action->setEnabled(map != nullptr && map->IsCommandEnabled(id));
            if (action->isCheckable()) {
                action->setChecked(map != nullptr && map->IsCommandChecked(id));
            }
        }
    }
    // GPS View is checked while the document has a GPS view; Edit and Delete Object need at least
    // one object.
    m_actions.value(cmd::kGpsView)->setChecked(m_doc.GetGpsView() != nullptr);
    const bool haveObjects = m_doc.GetObjects().Count() > 0;
    m_actions.value(cmd::kEditObject)->setEnabled(haveObjects);
    m_actions.value(cmd::kDeleteObject)->setEnabled(haveObjects);
    m_actions.value(cmd::kConnectAprsServer)->setChecked(m_gateway != nullptr);
    m_actions.value(cmd::kStopExternalMap)->setEnabled(m_doc.IsMapPointRunning());
    // isVisibleTo(this) follows the bar's own visibility even while the frame itself is hidden.
    m_actions.value(cmd::kViewToolBar)->setChecked(m_toolBar->isVisibleTo(this));
    m_actions.value(cmd::kViewStatusBar)->setChecked(statusBar()->isVisibleTo(this));
    const MonitorView* monitor = m_doc.GetMonitorView();
    // Without a monitor view the port is -1, which checks "All Ports"; a port entry is checked
    // when its id minus kMonitorFirstPort is the monitored port, for example id 502 for port 2.
    const int port = monitor != nullptr ? monitor->MonitoredPort() : -1;
    for (QAction* item : m_monitorMenu->actions()) {
        const int id = item->data().toInt();
        if (id == cmd::kMonitorAllPorts) {
            item->setChecked(port == -1);
        } else if (id >= cmd::kMonitorFirstPort) {
            item->setChecked(port == id - cmd::kMonitorFirstPort);
        }
    }
}

// Does nothing without an active map view, but the states are refreshed either way.
void CMainFrame::OnMapCommand(int id) {
    if (CVuzeveView* map = m_doc.GetActiveMapView()) {
        map->OnCommand(id);
    }
    UpdateCommandStates();
}

int CMainFrame::AddTab(const QString& text) {
    // The document activates views itself; adding the first tab must not activate one.
    const QSignalBlocker block(m_tabs);
    return m_tabs->addTab(text);
}

void CMainFrame::SetTabText(int index, const QString& text) {
    m_tabs->setTabText(index, text);
}

void CMainFrame::SelectTab(int index) {
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(index);
}

void CMainFrame::DeleteTab(int index) {
    const QSignalBlocker block(m_tabs);
    m_tabs->removeTab(index);
}

void CMainFrame::AddViewWidget(QWidget* view) {
    m_stack->addWidget(view);
    // Only map views report a cursor and command states; other views are just stacked.
    if (auto* map = qobject_cast<CVuzeveView*>(view)) {
        // Signals from a map view that is not active are ignored, so a background view cannot
        // change the panes or the menus.
        connect(map, &CVuzeveView::CursorMoved, this, [this, map] {
            if (m_doc.GetActiveView() == map) {
                UpdateCursorPanes();
            }
        });
        connect(map, &CVuzeveView::CommandStateChanged, this, [this, map] {
            if (m_doc.GetActiveView() == map) {
                UpdateCommandStates();
            }
        });
    }
}

void CMainFrame::RemoveViewWidget(QWidget* view) {
    m_stack->removeWidget(view);
    // Drops every connection from the view to this frame, including the two lambdas made in
    // AddViewWidget().
    view->disconnect(this);
}

void CMainFrame::ShowView(QWidget* view) {
    m_stack->setCurrentWidget(view);
    view->show();
}

void CMainFrame::OnTabChanged(int index) {
    // Only tab clicks by the user arrive here; the document's own tab changes are blocked.
    m_doc.ActivateView(index);
}

void CMainFrame::OnNewFrame() {
    m_doc.ActivateView(m_doc.AddMapView());
}

void CMainFrame::OnCloseView() {
    // A negative index means that no map view was closed.
    const int closed = m_doc.CloseActiveMapView();
    if (closed < 0) {
        return;
    }
    // The tab that took the closed one's place is shown; past the end, the one before it.
    const int next = std::min(closed, TabCount() - 1);
    // Example: with three tabs, closing index 2 leaves two, so min(2, 1) shows index 1; closing
    // index 0 shows the new index 0.
    m_doc.ActivateView(next);
}

void CMainFrame::OnHelp() {
    const QString page = ProgramDataFile(QStringLiteral("help/index.html"));
    if (!QFileInfo::exists(page)) {
        m_doc.ShowError(tr("The manual is not installed: %1 is missing.").arg(page));
        return;
    }
    // m_openHelp, when set, replaces the desktop handler; if either returns true, nothing more is
    // done.
    if (m_openHelp ? m_openHelp(page) : OpenWithDesktopHandler(page)) {
        return;
    }
    // No browser on this desktop: the program shows the manual itself.
    if (!m_helpBrowser) {
        // Made once and reused, so a repeated Help command raises the same window.
        m_helpBrowser = new HelpBrowser(this);
    }
    m_helpBrowser->ShowPage(page);
}

HelpBrowser* CMainFrame::HelpWindow() const {
    return m_helpBrowser;
}

void CMainFrame::OnAbout() {
    // m_showAbout, when set, replaces the modal box.
    if (m_showAbout) {
        m_showAbout();
        return;
    }
    // The box's manual button runs the same OnHelp() path as the Help command.
    AboutBox box(
        ProgramDataFile(QStringLiteral("help/index.html")), [this] { OnHelp(); }, this);
    box.exec();
}

PropertySheet* CMainFrame::OpenSettings(int commandId) {
    PropertySheet* sheet = CreateSettingsSheet(commandId, m_doc, this);
    // A null sheet opens nothing and returns null.
    if (sheet == nullptr) {
        return nullptr;
    }
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::accepted, this, [this, commandId] { AfterSettings(commandId); });
    // open() returns at once and shows the sheet window-modal; it is deleted when closed, and
    // AfterSettings() runs only if it is accepted.
    sheet->open();
    return sheet;
}

void CMainFrame::AfterSettings(int commandId) {
    if (commandId == cmd::kProperties) {
        m_doc.UpdateAllViews();
    } else {
        m_doc.RedrawActiveView();
    }
    // The station pages may have moved the own station.
    ReadOwnPosition();
    UpdateCursorPanes();
}

void CMainFrame::OnLiveUpdate() {
    LiveUpdate dialog(m_doc.GetProfile(), ProgramVersion::Current(),
                      QDir::current().absoluteFilePath(QStringLiteral("updates")), this);
    dialog.exec();
}

void CMainFrame::OnSendMessage() {
    QString call;
    // A call is filled in only when the station list is the active view and has a selected row,
    // and then from the first selected row; otherwise the message starts with an empty call.
    if (const StationListView* list = m_doc.GetStationListView();
        list != nullptr && m_doc.GetActiveView() == list) {
        const QModelIndexList rows = list->Table()->selectionModel()->selectedRows();
        if (!rows.isEmpty()) {
            if (const Station* station =
                    m_doc.GetStations().FindById(list->StationAtRow(rows.constFirst().row()))) {
                // The stored call passes through DecodeAirText() before it fills the message.
                call = DecodeAirText(station->Call());
            }
        }
    }
    m_doc.SendMessageTo(call);
}

void CMainFrame::OnStationAlarm(int stationId, const QString& call) {
    const SystemTime now = m_doc.GetClock().UtcNow();
    // Both numbers are padded to two digits: hour 7 and minute 5 give "07:05".
    const QString text = tr("Alarm: %1 heard at %2:%3 UTC")
                             .arg(call)
                             .arg(now.hour, 2, 10, QLatin1Char('0'))
                             .arg(now.minute, 2, 10, QLatin1Char('0'));
    // The same text goes to the status bar for kAlarmNoteMs and to the alarm bar, which keeps it
    // until it is closed or replaced.
    statusBar()->showMessage(text, kAlarmNoteMs);
    m_alarmNotice->Notify(stationId, text);
    RequestAttention(kAlarmAttentionMs);
}

void CMainFrame::RequestAttention(int ms) {
    // Each request is counted, whether or not the desktop shows the alert.
    ++m_attentionRequests;
    QApplication::alert(this, ms);
}

void CMainFrame::OnGatewayFrame(QByteArray text, int port) {
    // The frame's bytes reach the document as a view sized by the array, without a copy.
    m_doc.OnMonitoredFrame(std::string_view(text.constData(), static_cast<size_t>(text.size())),
                           port, 1);
}

void CMainFrame::SetRxLamp(bool on) {
    // A lamp that is already on is only kept on: no repaint, no flicker.
    if (m_lampsDrawn && on == m_rxOn) {
        return;
    }
    m_rxOn = on;
    m_rxPane->setPixmap(m_lampPixmaps[on ? 1 : 0]);
}

void CMainFrame::SetTxLamp(bool on) {
    if (m_lampsDrawn && on == m_txOn) {
        return;
    }
    m_txOn = on;
    m_txPane->setPixmap(m_lampPixmaps[on ? 3 : 2]);
}

void CMainFrame::UpdateStationCount(int count) {
    // A count that differs from the last one marks it unshown; an equal one keeps the shown mark.
    m_countShown = m_countShown && count == m_stationCount;
    m_stationCount = count;
    // While the timer runs, changes are only recorded and the timeout shows the latest count. When
    // nothing changed, the single-shot timer stays stopped, so the next change shows at once.
    if (!m_countTimer.isActive()) {
        ShowStationCount();  // the first change after a quiet spell shows at once
        m_countTimer.start();
    }
}

void CMainFrame::ShowStationCount() {
    // Shows at most once per interval; the timer restarts only after a real change, so it lapses
    // in quiet spells.
    if (!m_countShown) {
        m_infoPane->setText(QStringLiteral("%1 Stations").arg(m_stationCount));
        m_countShown = true;
        m_countTimer.start();  // more may follow: gather them for the interval
    }
}

QString CMainFrame::StationPaneText() {
    // Flushes a pending count first, so the returned text is current.
    ShowStationCount();
    return m_infoPane->text();
}

void CMainFrame::ReadOwnPosition() {
    const Profile& profile = m_doc.GetProfile();
    // Missing settings fall back to the default texts, which are read in the typed form.
    m_ownLatitude =
        Latitude(profile.ReadText("SETTINGS", "POSLATITUDE", "4035.90N"), kTypedForm).Value();
    m_ownLongitude =
        Longitude(profile.ReadText("SETTINGS", "POSLONGITUDE", "02258.20E"), kTypedForm).Value();
}

void CMainFrame::UpdateCursorPanes() {
    // Both panes are cleared when there is no active map view or it has no cursor.
    QString position;
    QString distance;
    if (const CVuzeveView* map = m_doc.GetActiveMapView()) {
        if (const auto cursor = map->Cursor()) {
            position = cursor->positionText;
            // Off the picture there is no position to measure from: the pane stays empty.
            if (cursor->onPicture) {
                distance = QString::fromStdString(FormatDistancePane(
                    {cursor->latitude, cursor->longitude}, {m_ownLatitude, m_ownLongitude}));
            }
        }
    }
    m_positionPane->setText(position);
    m_distancePane->setText(distance);
}

void CMainFrame::OnLinkStateChanged(PESocket::LinkState state) {
    if (state == PESocket::LinkState::Reconnecting) {
        // Only while reconnecting does the retry countdown need a refresh every second.
        m_linkTimer.start();
    } else {
        m_linkTimer.stop();
    }
    UpdateLinkText();
}

void CMainFrame::UpdateLinkText() {
    const PESocket* socket = m_doc.GetSocket();
    if (socket == nullptr) {
        m_linkPane->setText(tr("Engine: not connected"));
        return;
    }
    const QString where = socket->Host() + u':' + QString::number(socket->Port());
    switch (socket->State()) {
        case PESocket::LinkState::Connected:
            m_linkPane->setText(tr("Engine: %1").arg(where));
            break;
        case PESocket::LinkState::Connecting:
            m_linkPane->setText(tr("Engine: connecting to %1").arg(where));
            break;
        case PESocket::LinkState::Reconnecting: {
            // A negative remaining time shows the host instead of a countdown. Seconds round up:
            // 1500 ms shows 2 s, 1000 ms shows 1 s.
            const int ms = socket->RetryRemainingMs();
            m_linkPane->setText(ms >= 0
                                    ? tr("Engine: link lost, retry in %1 s").arg((ms + 999) / 1000)
                                    : tr("Engine: reconnecting to %1").arg(where));
            break;
        }
        case PESocket::LinkState::Disconnected:
            m_linkPane->setText(tr("Engine: not connected"));
            break;
    }
}

void CMainFrame::UpdateMonitorMenu() {
    // Rebuilt from the port table each time the engine tells its ports (also after a
    // reconnection), so entries never pile up.
    for (QAction* item : m_monitorMenu->actions()) {
        // Everything except "All Ports" is removed, separators included, since their data is not
        // its id.
        if (item->data().toInt() != cmd::kMonitorAllPorts) {
            m_monitorMenu->removeAction(item);
            // Only actions owned by the menu are deleted, and deleteLater() defers that to the
            // event loop.
            if (item->parent() == m_monitorMenu) {
                item->deleteLater();
            }
        }
    }
    const auto& names = m_doc.Ports().Names();
    // A separator parts "All Ports" from the port entries only when there are ports.
    if (!names.empty()) {
        m_monitorMenu->addSeparator();
    }
    for (size_t i = 0; i < names.size(); ++i) {
        // Port i gets id 500 + i; ports past index 100 would exceed kMonitorLastPort and get no
        // entry.
        const int id = cmd::kMonitorFirstPort + static_cast<int>(i);
        if (id > cmd::kMonitorLastPort) {
            break;
        }
        QAction* action = m_monitorMenu->addAction(QString::fromStdString(names[i]));
        action->setCheckable(true);
        action->setData(id);
        // Each entry passes its own id to the monitor view and then refreshes the checks.
        connect(action, &QAction::triggered, this, [this, id] {
            if (MonitorView* monitor = m_doc.GetMonitorView()) {
                monitor->OnPortCommand(id);
            }
            UpdateCommandStates();
        });
    }
    UpdateCommandStates();
}

bool CMainFrame::event(QEvent* event) {
    // Status tip events are taken over here so that ShowHint() can track them; returning true
    // keeps QMainWindow from showing them itself.
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::ShowHint(const QString& hint) {
    if (hint.isEmpty()) {
        m_hintTimer.stop();
        // A note of the program shown meanwhile stays.
        if (!m_hint.isEmpty() && statusBar()->currentMessage() == m_hint) {
            statusBar()->clearMessage();
        }
        m_hint.clear();
        return;
    }
    m_hint = hint;
    statusBar()->showMessage(hint);
    // The timer polls CheckHint(), which clears the hint once nothing under the pointer or in an
    // open menu still carries it.
    m_hintTimer.start();
}

void CMainFrame::CheckHint() {
    // Another message has replaced the hint: polling stops and that message stays.
    if (m_hint.isEmpty() || statusBar()->currentMessage() != m_hint) {
        m_hint.clear();
        m_hintTimer.stop();
        return;
    }
    // While a menu is open its highlighted entry speaks, by pointer or by keyboard.
    if (qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr) {
        return;
    }
    // A tool bar button carries its action's hint. Asked of the buttons themselves: another
    // window over the same spot does not count.
    for (QAction* action : m_toolBar->actions()) {
        const QWidget* button = m_toolBar->widgetForAction(action);
        // Example: while the pointer rests on the Zoom In button with hint "Zoom In", the hint
        // stays; once the pointer leaves, the next poll clears it.
        if (button != nullptr && button->underMouse() && button->statusTip() == m_hint &&
            button->rect().contains(button->mapFromGlobal(QCursor::pos()))) {
            return;
        }
    }
    ShowHint({});
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // m_closed makes the saving and teardown run once, even if close events repeat; each event is
    // still accepted.
    if (!m_closed) {
        m_closed = true;
        m_doc.GetProfile().WriteInt("STATUS", "ACTIVE", SelectedTab());
        // On at the next start when on now; stopped before the document closes its stores.
        m_doc.GetProfile().WriteInt("STATUS", "GATEWAYON", m_gateway ? 1 : 0);
        m_gateway.reset();
        m_doc.DeleteContents();
    }
    event->accept();
}

}  // namespace vuzeve
