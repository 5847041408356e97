/*
 * The document behind the main window: it owns the station database, the object list and the
 * alarms, keeps the tab views in an ordered list whose indices match the frame's tabs, and routes
 * each monitored frame from the engine socket through decoding to the monitor, the station list,
 * the alarms and the active map. OnNewDocument builds the socket and the views, loads the stores
 * and connects, and DeleteContents stops the feeds and saves everything once at the end. As the
 * station database's listener, the OnStation handlers keep the list model and the maps in step
 * with the records.
 */
#include "app/vuzevedoc.h"

#include <QMessageBox>
#include <QPrinter>
#include <QStatusBar>
#include <algorithm>
#include "app/positionbeacon.h"
#include "aprs/coordinates.h"
#include "aprs/myobjectproperties.h"
#include "aprs/selectobjectdialog.h"
#include "base/logging.h"
#include "base/owncall.h"

#include "app/mainframe.h"
#include "gps/gpsview.h"
#include "kml/externalmap.h"
#include "map/vuzeveview.h"
#include "messaging/msgview.h"
#include "views/airtext.h"
#include "views/dxlistview.h"
#include "views/monitorview.h"
#include "views/stationlistmodel.h"
#include "views/stationlistview.h"

namespace vuzeve {

namespace {

// What the station list shows of a record.
StationRow MakeStationRow(const Station& station) {
    // Each field is copied from the record at this moment; call and beacon pass through
    // DecodeAirText for display, and the id is what later updates and removals use to find the
    // row.
    StationRow row;
    row.id = station.Id();
    row.call = DecodeAirText(station.Call());
    row.symbolTable = station.symbolTable;
    row.symbolCode = station.symbolCode;
    row.latitude = station.latitude;
    row.longitude = station.longitude;
    row.firstHeard = station.firstHeard;
    row.lastHeard = station.lastHeard;
    row.beacon = DecodeAirText(station.beacon);
    return row;
}

}  // namespace

// The object list is built in the body and receives the document itself and the port table.
CVuzeveDoc::CVuzeveDoc(Profile& profile, Clock& clock, std::filesystem::path dataFolder,
                       QObject* parent)
    : QObject(parent),
      m_profile(profile),
      m_clock(clock),
      m_dataFolder(std::move(dataFolder)),
      m_stations(std::make_unique<StationDatabase>(profile, clock, m_dataFolder)),
      m_alarms(profile, clock) {
    // Paired with RemoveListener in the destructor.
    m_stations->AddListener(this);
    m_objects = std::make_unique<ObjectList>(profile, clock, *this, m_ports, m_dataFolder);
}

// DeleteContents runs while still registered, so the Clear inside it reaches OnStationsCleared;
// its own guard makes an earlier call harmless.
CVuzeveDoc::~CVuzeveDoc() {
    DeleteContents();
    m_stations->RemoveListener(this);
}

// Views get a unique object name from a counter and stay hidden until ActivateView shows one. Map
// views get a handler so creating an object on the map opens New Object at that position.
int CVuzeveDoc::AddView(QWidget* view, const QString& title) {
    view->setObjectName(QStringLiteral("view%1").arg(m_nNextViewId++));
    view->hide();
    m_views.append(view);
    if (auto* map = qobject_cast<CVuzeveView*>(view)) {
        map->SetCreateObjectHandler(
            [this](double latitude, double longitude) { CreateObjectAt(latitude, longitude); });
    }
    m_frame->AddViewWidget(view);
    const int tab = m_frame->AddTab(title);
    // m_views and the frame's tabs must stay parallel: the tab index is the list index everywhere
    // in this class.
    Q_ASSERT(tab == m_views.size() - 1);
    return tab;
}

// A view not in the list is ignored; list entry and tab are removed at the same index so both stay
// aligned.
void CVuzeveDoc::RemoveView(QWidget* view) {
    const int index = IndexOfView(view);
    if (index < 0) {
        return;
    }
    m_views.removeAt(index);
    m_frame->DeleteTab(index);
    m_frame->RemoveViewWidget(view);
    // The command that closes a view may come from that view's own menu: delete it later.
    view->deleteLater();
}

// Linear search; -1 when the view is not listed.
int CVuzeveDoc::IndexOfView(const QWidget* view) const {
    for (int i = 0; i < m_views.size(); ++i) {
        if (m_views[i] == view) {
            return i;
        }
    }
    return -1;
}

// The order matters: the fixed views take tabs 0 to 3 and the first map tab 4, stations load only
// after the station list view exists so its model can be filled, RestoreMapViews reuses the first
// map, and ConnectToEngine comes last because it may block on retry dialogs.
void CVuzeveDoc::OnNewDocument(CMainFrame& frame, CVuzeveView& firstMapView) {
    m_frame = &frame;

    m_pSocket = std::make_unique<PESocket>(*this);
    connect(m_pSocket.get(), &PESocket::LinkStateChanged, this, &CVuzeveDoc::LinkStateChanged);
    connect(m_pSocket.get(), &PESocket::FrameSent, this, &CVuzeveDoc::FrameTransmitted);

    m_pMonitorView = new MonitorView(*this);
    AddView(m_pMonitorView, QStringLiteral("Monitor"));
    m_pStationListView = new StationListView(*this);
    AddView(m_pStationListView, QStringLiteral("Stations"));
    m_pDxView = new DxListView(*this);
    AddView(m_pDxView, QStringLiteral("DXcluster"));
    m_pMsgView = new MsgView(*this);
    AddView(m_pMsgView, QStringLiteral("Msg"));
    // The decoder hands ":" frames to the message view and "DX" frames to the DX list for as
    // long as they exist.
    m_stations->SetMessageSink(m_pMsgView);
    // Clearing the sink when the view dies keeps the decoder from writing into a deleted widget.
    connect(m_pMsgView, &QObject::destroyed, this, [this] { m_stations->SetMessageSink(nullptr); });
    m_stations->SetDxSink(m_pDxView);
    connect(m_pDxView, &QObject::destroyed, this, [this] { m_stations->SetDxSink(nullptr); });
    ActivateView(AddView(&firstMapView, QStringLiteral("Untitled")));
    m_initialised = true;

    LoadStations();
    m_objects->Load();
    m_alarms.Load();
    RestoreMapViews();
    ResumeMapPoint();
    ConnectToEngine();
}

// When m_askRetry is set its answer is used and no dialog is shown; otherwise only Yes means
// retry.
bool CVuzeveDoc::AskRetry(const QString& host, quint16 port) {
    if (m_askRetry) {
        return m_askRetry();
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Vuzeve"),
                    QStringLiteral("Failed to connect to QEL Packet Engine\nTry again?"),
                    QMessageBox::Yes | QMessageBox::No, m_frame);
    box.setObjectName(QStringLiteral("connectFailedBox"));
    box.setInformativeText(
        QStringLiteral("No packet engine answered at %1, port %2. Without one Vuzeve runs "
                       "without radio: maps, lists, settings and the internet gateway still "
                       "work. The engine's address is on the VARAR page of Setup Station; it "
                       "is used from the next start.")
            .arg(host)
            .arg(port));
    return box.exec() == QMessageBox::Yes;
}

// An engine override wins over the profile's ComputerName and Port (localhost and 8000 by
// default). The port is cast to 16 bits, so 70000 becomes 4464.
void CVuzeveDoc::ConnectToEngine() {
    QString host;
    quint16 port = 0;
    if (m_engineOverride) {
        host = m_engineOverride->host;
        port = m_engineOverride->port;
    } else {
        host = QString::fromStdString(m_profile.ReadText("SETTINGS", "ComputerName", "localhost"));
        port = static_cast<quint16>(m_profile.ReadInt("SETTINGS", "Port", 8000));
    }
    // Blocks until a connection succeeds or the operator declines another try.
    while (!m_pSocket->ConnectBlocking(host, port)) {
        if (!AskRetry(host, port)) {
            // Run without radio: the gateway and the GPS still feed frames in.
            m_pSocket.reset();
            return;
        }
    }
    m_pSocket->RequestPortInfo();
}

// Runs at most once. The GPS reader and the socket stop first so no new frames arrive while
// messages, spots, stations and objects are saved; a failed save is only logged and the store is
// cleared anyway.
void CVuzeveDoc::DeleteContents() {
    if (m_cleanedUp) {
        return;
    }
    m_cleanedUp = true;
    // The own-position echo would feed the stores being saved and cleared.
    if (m_pGpsView != nullptr) {
        m_pGpsView->StopReader();
    }
    if (m_pSocket) {
        m_pSocket->Shutdown();
        m_pSocket.reset();
    }
    if (m_pMsgView) {
        m_pMsgView->SaveMessages();
    }
    if (m_pDxView) {
        m_pDxView->SaveSpots();
    }
    // The mirror keeps what it shows now; its setting stays, so it resumes at the next start.
    if (m_pMapPoint) {
        m_pMapPoint->Flush();
        m_pMapPoint->Stop();
    }
    m_bMapPointRunning = false;
    std::string error;
    if (!m_stations->Save(&error)) {
        qCWarning(lcApp) << "cannot save the stations:" << QString::fromStdString(error);
    }
    m_stations->Clear();
    if (!m_objects->Save(&error)) {
        qCWarning(lcApp) << "cannot save the objects:" << QString::fromStdString(error);
    }
    m_objects->Clear();
}

void CVuzeveDoc::LoadStations() {
    // One reset of the list after loading instead of one row (and one re-sort) per record.
    m_loadingStations = true;
    m_stations->Load();
    m_loadingStations = false;
    if (m_pStationListView) {
        std::vector<StationRow> rows;
        rows.reserve(m_stations->Count());
        for (const Station& station : *m_stations) {
            rows.push_back(MakeStationRow(station));
        }
        // One reset with all rows, then one count signal.
        m_pStationListView->Model()->ResetStations(std::move(rows));
    }
    Q_EMIT StationCountChanged(StationCount());
}

// During a load the whole list is reset afterwards instead. An id the database cannot find adds no
// row, but the count is still sent.
void CVuzeveDoc::OnStationAdded(int32_t id) {
    if (m_loadingStations) {
        return;
    }
    if (m_pStationListView) {
        if (const Station* station = m_stations->FindById(id)) {
            m_pStationListView->Model()->AddStation(MakeStationRow(*station));
        }
    }
    Q_EMIT StationCountChanged(StationCount());
}

// An update changes no count, so no signal is sent.
void CVuzeveDoc::OnStationUpdated(int32_t id) {
    if (m_pStationListView) {
        if (const Station* station = m_stations->FindById(id)) {
            m_pStationListView->Model()->UpdateStation(MakeStationRow(*station));
        }
    }
}

// Maps drop the id first so none keeps a reference to the record being removed.
void CVuzeveDoc::OnStationRemoved(int32_t id) {
    for (QWidget* view : std::as_const(m_views)) {
        if (auto* map = qobject_cast<CVuzeveView*>(view)) {
            map->ForgetStation(id);
        }
    }
    if (m_pStationListView) {
        m_pStationListView->Model()->RemoveStation(id);
    }
    // The record is still counted while it is being removed.
    Q_EMIT StationCountChanged(std::max(0, StationCount() - 1));
}

void CVuzeveDoc::OnStationsCleared() {
    if (m_pStationListView) {
        m_pStationListView->Model()->ClearStations();
    }
    Q_EMIT StationCountChanged(0);
}

// Nothing to do here.
void CVuzeveDoc::OnStationMovedToTop(int32_t id) {
    // Only the map's drawing order changes; the list keeps its own order.
    Q_UNUSED(id);
}

// The port table is parsed before the message and monitor views refill, so they read the new
// ports.
void CVuzeveDoc::OnPortInfo(std::string_view text) {
    m_ports.Parse(text);
    if (m_pMsgView) {
        m_pMsgView->FillRadioPorts();
    }
    if (m_pMonitorView) {
        m_pMonitorView->OnPortsChanged();
    }
    Q_EMIT PortsChanged();
}

// Raw text is decoded by the database; a null result means no station came of it.
void CVuzeveDoc::OnMonitoredFrame(std::string_view text, int port, int source) {
    OnFrameDecoded(m_stations->Process(text), text, port, source);
}

// Same path for a frame already split into fields.
void CVuzeveDoc::OnMonitoredFrame(const MonitorFrame& frame, std::string_view text, int port,
                                  int source) {
    OnFrameDecoded(m_stations->Process(frame), text, port, source);
}

// The monitor shows every frame, decoded or not. Alarms, the map point feed and the map update
// follow only for a station, and the last two only while a map tab is active.
void CVuzeveDoc::OnFrameDecoded(const Station* station, std::string_view text, int port,
                                int source) {
    if (m_pMonitorView) {
        m_pMonitorView->Append(text, port);
    }
    if (station == nullptr) {
        return;
    }
    Q_EMIT StationDecoded();
    if (m_alarms.Triggers(station->Call())) {
        Q_EMIT StationAlarm(station->Id(), DecodeAirText(station->Call()));
    }
    if (CVuzeveView* map = GetActiveMapView()) {
        FeedMapPoint(*station);
        map->OnStationUpdated(station->Id(), source);
    }
}

// The countdown reads the profile and says when a beacon is due; then stations and objects get
// their minute of ageing.
void CVuzeveDoc::OnMinuteTick() {
    if (m_beaconCountdown.Tick(m_profile)) {
        TxPosition();
    }
    m_stations->Tick();
    m_objects->Tick();
}

void CVuzeveDoc::OnNewObject() {
    NewObject(nullptr, nullptr);
}

void CVuzeveDoc::CreateObjectAt(double latitude, double longitude) {
    NewObject(&latitude, &longitude);
}

// The object is created before the dialog and deleted again on cancel, so a cancelled dialog
// leaves no object. Both coordinates null (the menu command) leave its default position.
void CVuzeveDoc::NewObject(const double* latitude, const double* longitude) {
    MyObject* object = m_objects->New();
    if (latitude && longitude) {
        object->SetPosition(*latitude, *longitude);
    }
    MyObjectProperties dialog(*object, m_frame);
    if (dialog.exec() != QDialog::Accepted) {
        m_objects->Delete(object);
        return;
    }
    SaveObjects();
}

// Returns null when there are no objects, on cancel, or when the selected index is outside the
// list.
MyObject* CVuzeveDoc::PickObject(const QString& title, const QString& button) {
    if (m_objects->Count() == 0) {
        ShowInformation(QStringLiteral("There are no objects yet: make one with New Object ..."));
        return nullptr;
    }
    SelectObjectDialog pick(*m_objects, title, button, m_frame);
    if (pick.exec() != QDialog::Accepted) {
        return nullptr;
    }
    const int index = pick.SelectedIndex();
    if (index < 0 || static_cast<size_t>(index) >= m_objects->Count()) {
        return nullptr;
    }
    return m_objects->At(static_cast<size_t>(index));
}

void CVuzeveDoc::OnEditObject() {
    MyObject* object = PickObject(QStringLiteral("Edit Object"), QStringLiteral("Edit"));
    if (object == nullptr) {
        return;
    }
    MyObjectProperties dialog(*object, m_frame);
    if (dialog.exec() == QDialog::Accepted) {
        SaveObjects();
    }
}

void CVuzeveDoc::OnDeleteObject() {
    MyObject* object = PickObject(QStringLiteral("Delete Object"), QStringLiteral("Delete"));
    if (object == nullptr) {
        return;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vuzeve"),
                    QStringLiteral("Delete the object %1? It is no longer transmitted.")
                        .arg(DecodeAirText(object->Name())),
                    QMessageBox::Yes | QMessageBox::No, m_frame);
    // No is the default so an accidental Enter deletes nothing.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes) {
        return;
    }
    m_objects->Delete(object);
    SaveObjects();
}

// A failed save is shown to the operator.
void CVuzeveDoc::SaveObjects() {
    std::string error;
    if (!m_objects->Save(&error)) {
        ShowError(QStringLiteral("Cannot save the objects: %1").arg(QString::fromStdString(error)));
    }
}

// A refused beacon is logged and its reason shown in the status bar when a frame exists.
void CVuzeveDoc::TxPosition() {
    const BeaconResult result = vuzeve::TxPosition(m_profile, *this);
    if (result.Refused()) {
        const QString reason = QString::fromStdString(result.error);
        qCWarning(lcApp) << reason;
        if (m_frame) {
            m_frame->statusBar()->showMessage(reason);
        }
    }
}

bool CVuzeveDoc::IsConnected() const {
    return m_pSocket && m_pSocket->IsConnected();
}

// The source is trimmed only for the message: a source of blanks gives "no call sign is set", any
// other default call is quoted. Without a socket an allowed packet is dropped silently.
void CVuzeveDoc::SendPacketUn(std::string_view data, std::string_view source,
                              std::string_view destination, std::string_view via, int port) {
    // A new installation must not put its placeholder call on the air: every beacon, message,
    // acknowledgement and object report is held back until the operator has set a call.
    if (IsDefaultCall(source)) {
        const QString call =
            QString::fromLatin1(source.data(), static_cast<qsizetype>(source.size())).trimmed();
        const QString reason =
            (call.isEmpty()
                 ? QStringLiteral("Not transmitted: no call sign is set.")
                 : QStringLiteral("Not transmitted: \"%1\" is no call sign.").arg(call)) +
            QStringLiteral(
                " Set your call sign in Edit, Setup Station ... (the GPS beacon's on the "
                "GPS page of Properties ...)");
        qCWarning(lcApp) << reason;
        if (m_frame) {
            m_frame->statusBar()->showMessage(reason);
        }
        return;
    }
    if (m_pSocket) {
        m_pSocket->SendPacketUn(data, source, destination, via, port);
    }
}

// When m_showBox is set it takes the message and no box is shown.
void CVuzeveDoc::ShowMessageBox(QMessageBox::Icon icon, const QString& caption,
                                const QString& text) {
    if (m_showBox) {
        m_showBox(icon, caption, text);
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, m_frame);
    box.exec();
}

void CVuzeveDoc::ShowInformation(const QString& text) {
    ShowMessageBox(QMessageBox::Information, QStringLiteral("Vuzeve"), text);
}

void CVuzeveDoc::ShowError(const QString& text) {
    ShowMessageBox(QMessageBox::Critical, QStringLiteral("Vuzeve"), text);
}

// Created once on first use and kept, so the same printer object serves every print job.
QPrinter& CVuzeveDoc::Printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *m_printer;
}

// Out-of-range indices are ignored. The tab is selected even when the view is already active;
// otherwise the old map's balloon is hidden while it is still the active map, and the old view is
// disabled and hidden before the new one is shown.
void CVuzeveDoc::ActivateView(int index) {
    if (index < 0 || index >= m_views.size()) {
        return;
    }
    QWidget* next = m_views[index];
    m_frame->SelectTab(index);
    if (next == m_pActiveView) {
        return;
    }
    if (auto* map = GetActiveMapView()) {
        map->HideBalloon();
    }
    if (m_pActiveView) {
        m_pActiveView->setEnabled(false);
        m_pActiveView->hide();
    }
    next->setEnabled(true);
    m_pActiveView = next;
    m_frame->ShowView(next);
    next->setFocus();
    Q_EMIT ActiveViewChanged();
}

void CVuzeveDoc::SetViewTitle(const QString& text, QWidget* view) {
    const int index = IndexOfView(view);
    if (index >= 0 && m_frame) {
        m_frame->SetTabText(index, text);
    }
}

int CVuzeveDoc::AddMapView() {
    auto* view = new CVuzeveView(*this);
    const int index = AddView(view, QStringLiteral("Untitled"));
    view->OnInitialUpdate();
    return index;
}

// An active GPS tab is closed through ToggleGpsView. A map closes only if at least two exist; the
// tab before it is activated, wrapping to the last when it is tab 0. Returns the closed index, or
// -1 when nothing closed.
int CVuzeveDoc::CloseActiveMapView() {
    if (m_pGpsView != nullptr && m_pActiveView == m_pGpsView.data()) {
        const int index = IndexOfView(m_pGpsView);
        ToggleGpsView();
        return index;
    }
    CVuzeveView* map = GetActiveMapView();
    if (map == nullptr) {
        ShowInformation(QStringLiteral("You can Close only Map Views!"));
        return -1;
    }
    const auto maps = std::count_if(m_views.begin(), m_views.end(), [](QWidget* view) {
        return qobject_cast<CVuzeveView*>(view) != nullptr;
    });
    if (maps < 2) {
        ShowInformation(QStringLiteral("You need at Least a Map View!"));
        return -1;
    }
    const int index = IndexOfView(map);
    ActivateView(index == 0 ? static_cast<int>(m_views.size()) - 1 : index - 1);
    RemoveView(map);
    return index;
}

// The pointer is cleared first so GetGpsView returns null while the view is being removed, and the
// profile records it closed for the next start.
void CVuzeveDoc::ToggleGpsView() {
    if (m_pGpsView != nullptr) {
        GPSView* gps = m_pGpsView;
        m_pGpsView = nullptr;
        m_profile.WriteInt("STATUS", "GPSVIEW", 0);
        // Closed means silent at once, not when the widget is finally deleted.
        gps->StopReader();
        // Never leave a deleted view active: show the one before it, as closing a map does.
        if (m_pActiveView == gps) {
            const int index = IndexOfView(gps);
            ActivateView(index == 0 ? static_cast<int>(m_views.size()) - 1 : index - 1);
        }
        RemoveView(gps);
        Q_EMIT GpsViewToggled(false);
        return;
    }
    OpenGpsView(true);
}

// RestoreMapViews passes false, so the saved active tab decides what is shown.
void CVuzeveDoc::OpenGpsView(bool show) {
    m_profile.WriteInt("STATUS", "GPSVIEW", 1);
    m_pGpsView = new GPSView(*this);
    const int index = AddView(m_pGpsView, QStringLiteral("GPS"));
    m_pGpsView->OnInitialUpdate();
    if (show) {
        ActivateView(index);
    }
    Q_EMIT GpsViewToggled(true);
}

// Maps, the monitor and the GPS view redraw through OnUpdate; other views just repaint.
void CVuzeveDoc::UpdateAllViews() {
    for (QWidget* view : std::as_const(m_views)) {
        if (auto* map = qobject_cast<CVuzeveView*>(view)) {
            map->OnUpdate();
        } else if (view == m_pMonitorView) {
            m_pMonitorView->OnUpdate();
        } else if (view == m_pGpsView.data()) {
            m_pGpsView->OnUpdate();
        } else {
            view->update();
        }
    }
}

void CVuzeveDoc::RedrawActiveView() {
    if (auto* map = GetActiveMapView()) {
        map->OnUpdate();
    } else if (m_pActiveView && m_pActiveView == m_pMonitorView) {
        m_pMonitorView->OnUpdate();
    } else if (m_pActiveView) {
        m_pActiveView->update();
    }
}

// First every MAPVIEWn key is set to "0" up to the first that already reads "0" (a missing key
// reads "0"), then the maps' names are written from MAPVIEW0 in tab order. With three saved and
// two open, MAPVIEW2 stays "0" and ends the list.
void CVuzeveDoc::SaveMapSelections() {
    for (int i = 0;; ++i) {
        const std::string key = "MAPVIEW" + std::to_string(i);
        if (m_profile.ReadText("STATUS", key, "0") == "0") {
            break;
        }
        m_profile.WriteText("STATUS", key, "0");
    }
    int counter = 0;
    for (QWidget* view : std::as_const(m_views)) {
        if (auto* map = qobject_cast<CVuzeveView*>(view)) {
            m_profile.WriteText("STATUS", "MAPVIEW" + std::to_string(counter++),
                                map->MapName().toStdString());
        }
    }
}

// The first saved name loads into the map view already open; each further name gets a new map tab.
// The list ends at the first "0".
void CVuzeveDoc::RestoreMapViews() {
    CVuzeveView* first = GetActiveMapView();
    for (int i = 0;; ++i) {
        const std::string name = m_profile.ReadText("STATUS", "MAPVIEW" + std::to_string(i), "0");
        if (name == "0") {
            break;
        }
        CVuzeveView* map = first;
        if (i > 0 || map == nullptr) {
            const int index = AddMapView();
            ActivateView(index);
            map = GetActiveMapView();
        }
        if (map != nullptr) {
            map->LoadMap(QString::fromStdString(name));
        }
    }
    // A mobile station wants its GPS every time: the tab open at exit opens again.
    if (m_pGpsView == nullptr && m_profile.ReadInt("STATUS", "GPSVIEW", 0) != 0) {
        OpenGpsView(false);
    }
    // The tab selected when the frame closed; a value that names no tab leaves the last
    // restored map shown.
    const int active = m_profile.ReadInt("STATUS", "ACTIVE", -1);
    if (active >= 0 && active < m_views.size()) {
        ActivateView(active);
    }
}

MonitorView* CVuzeveDoc::GetMonitorView() const {
    return m_pMonitorView.data();
}

GPSView* CVuzeveDoc::GetGpsView() const {
    return m_pGpsView.data();
}

MsgView* CVuzeveDoc::GetMsgView() const {
    return m_pMsgView.data();
}

DxListView* CVuzeveDoc::GetDxView() const {
    return m_pDxView.data();
}

StationListView* CVuzeveDoc::GetStationListView() const {
    return m_pStationListView.data();
}

int CVuzeveDoc::StationCount() const {
    return static_cast<int>(m_stations->Count());
}

// The call is cleared first so an unknown station returns empty text and an empty call. Distances
// use the own position typed in the settings.
QString CVuzeveDoc::DescribeStation(int stationId, QString* call) const {
    call->clear();
    // Id 0 would name the last station of the list: the views use it for "none".
    const Station* station = stationId > 0 ? m_stations->FindById(stationId) : nullptr;
    if (station == nullptr) {
        return {};
    }
    const double ownLatitude =
        Latitude(m_profile.ReadText("SETTINGS", "POSLATITUDE", "4035.90N"), kTypedForm).Value();
    const double ownLongitude =
        Longitude(m_profile.ReadText("SETTINGS", "POSLONGITUDE", "02258.20E"), kTypedForm).Value();
    std::string summary;
    station->Describe(summary, ownLatitude, ownLongitude, m_profile);
    *call =
        QString::fromLatin1(station->Call().data(), static_cast<qsizetype>(station->Call().size()));
    return QString::fromLatin1(summary.data(), static_cast<qsizetype>(summary.size()));
}

// Ids of zero or below name no station; an unknown id is ignored.
void CVuzeveDoc::DeleteStation(int stationId) {
    if (stationId <= 0) {
        return;
    }
    if (Station* station = m_stations->FindById(stationId)) {
        m_stations->Remove(station);
    }
}

// Null whenever the active tab is not a map.
CVuzeveView* CVuzeveDoc::GetActiveMapView() const {
    return qobject_cast<CVuzeveView*>(m_pActiveView.data());
}

}  // namespace vuzeve
