#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/beaconcountdown.h"
#include "aprs/objectlist.h"
#include "aprs/stationalarms.h"
#include "aprs/stationdatabase.h"
#include "aprs/stationlistener.h"
#include "base/clock.h"
#include "base/profile.h"
#include "base/transmitter.h"
#include "engine/engineevents.h"
#include "engine/pesocket.h"
#include "engine/radioporttable.h"

class QPrinter;

namespace vuzeve {

class CMainFrame;
class CVuzeveView;
class DxListView;
class ExternalMap;
class GPSView;
class MonitorView;
class MsgView;
class StationListView;

// The one document: owns the engine connection, the databases and the views in tab order.
// Every monitored frame passes through OnMonitoredFrame.
class CVuzeveDoc : public QObject,
                   public EngineEvents,
                   public Transmitter,
                   private StationListener {
    Q_OBJECT
public:
    struct EngineAddress {
        QString host;
        quint16 port = 0;
    };

    // `dataFolder` holds Stations.dat and the track files ("Data" of the home folder).
    CVuzeveDoc(Profile& profile, Clock& clock, std::filesystem::path dataFolder = "Data",
               QObject* parent = nullptr);
    ~CVuzeveDoc() override;

    // Sets up views, stores and the engine connection; `frame` holds the first map view.
    void OnNewDocument(CMainFrame& frame, CVuzeveView& firstMapView);
    // Clean-up: closes the connection, saves and clears the stores. Safe to call twice.
    void DeleteContents();

    // Where to reach the engine for this run (instead of "ComputerName"/"Port").
    void SetEngineOverride(const EngineAddress& address) { m_engineOverride = address; }
    // Asked while the engine cannot be reached; true = try again. Default: a Yes/No box.
    void SetRetryQuestion(std::function<bool()> ask) { m_askRetry = std::move(ask); }
    // Where the operator's message boxes go instead of the screen (tests): icon, caption, text.
    using MessageBoxHook =
        std::function<void(QMessageBox::Icon, const QString& caption, const QString& text)>;
    void SetMessageBoxHook(MessageBoxHook show) { m_showBox = std::move(show); }
    // The same with the text alone.
    void SetInformationBox(std::function<void(const QString&)> show) {
        m_showBox = [show = std::move(show)](QMessageBox::Icon, const QString&,
                                             const QString& text) { show(text); };
    }
    // A modal message box with an OK button (or the hook's).
    void ShowMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text);
    // Shows an informational refusal to the operator: a message box "Vuzeve".
    void ShowInformation(const QString& text);

    // EngineEvents
    void OnPortInfo(std::string_view text) override;
    void OnMonitoredFrame(std::string_view text, int port, int source) override;
    // The same for a frame whose parts are known already (the gateway's): `text` is its
    // monitor text, `frame` its parts.
    void OnMonitoredFrame(const MonitorFrame& frame, std::string_view text, int port, int source);

    // The one-minute tick: beacon countdown, station expiry, object beacons.
    void OnMinuteTick();

    // Own objects: "New Object ...", "Create Object Here" (a new object at a map position),
    // "Edit Object ..." and "Delete Object ..."; every accepted change is saved at once.
    void OnNewObject();
    void CreateObjectAt(double latitude, double longitude);
    void OnEditObject();
    void OnDeleteObject();
    // Sends the own position beacon now ("TX Position"); the countdown stays as it is. A
    // refused beacon says why in the status bar.
    void TxPosition();

    // Transmitter: every transmission of the program goes through here.
    bool IsConnected() const override;
    void SendPacketUn(std::string_view data, std::string_view source, std::string_view destination,
                      std::string_view via, int port) override;

    // View management. m_views and the frame's tabs always change together: a view is
    // added with its tab and removed with it, so a tab index is a position in m_views.
    //
    // Shows the view at `index`, hides the one shown so far, and selects its tab.
    void ActivateView(int index);
    // Renames the tab of `view`; nothing when the view is not in the list.
    void SetViewTitle(const QString& text, QWidget* view);
    // One more (empty) map view with its tab "Untitled", hidden; returns its index.
    int AddMapView();
    // Closes the active map view and its tab; returns the index it had, or -1 when refused.
    int CloseActiveMapView();
    // Opens the GPS view as a tab "GPS" (and shows it), or closes it when it is open. Whether
    // it is open is kept in "GPSVIEW" of section "STATUS": open at exit, open at the next start.
    void ToggleGpsView();
    // The settings changed: every view reads them again and repaints.
    void UpdateAllViews();
    // The active view reads the settings again and repaints.
    void RedrawActiveView();
    // Writes the map of every map view to "MAPVIEW0", "MAPVIEW1", … in section "STATUS".
    void SaveMapSelections();
    // Recreates the map views saved by SaveMapSelections and selects the saved tab.
    void RestoreMapViews();

    // Accessors.
    Profile& GetProfile() { return m_profile; }
    Clock& GetClock() { return m_clock; }
    // Where the data files live ("Data" of the home folder).
    const std::filesystem::path& DataFolder() const { return m_dataFolder; }
    PESocket* GetSocket() { return m_pSocket.get(); }
    const RadioPortTable& Ports() const { return m_ports; }
    const QList<QWidget*>& Views() const { return m_views; }
    QWidget* GetActiveView() const { return m_pActiveView; }
    CVuzeveView* GetActiveMapView() const;
    MonitorView* GetMonitorView() const;
    MsgView* GetMsgView() const;
    DxListView* GetDxView() const;
    StationListView* GetStationListView() const;
    GPSView* GetGpsView() const;
    int IndexOfView(const QWidget* view) const;
    CMainFrame* GetFrame() const { return m_frame; }
    int BeaconCountdown() const { return m_beaconCountdown.Value(); }
    StationDatabase& GetStations() { return *m_stations; }
    ObjectList& GetObjects() { return *m_objects; }
    // The stations marked with "Alarm"; a frame of one of them emits StationAlarm.
    StationAlarms& Alarms() { return m_alarms; }
    // Number of stations in the database.
    int StationCount() const;
    // The summary text of a station and its call (empty call when there is no such station).
    QString DescribeStation(int stationId, QString* call) const;
    // Removes exactly this station from the database.
    void DeleteStation(int stationId);
    // "Send Message": shows the Msg tab with `call` as the addressee and the text field to
    // type in; with no call, the addressee field to type in.
    void SendMessageTo(const QString& call);
    // Centres a map on the station: the map shown when it holds the station, else the first
    // map tab that does, else the most detailed map of the Maps folder in a new tab. False
    // (and a note in the status bar) when no map shows it.
    bool ShowStationOnMap(int stationId);
    // Tells the operator of a failure: a message box "Vuzeve" with the stop icon.
    void ShowError(const QString& text);
    // External map (command 138): the station database mirrored into "Data/vuzeve.kml" and
    // "Data/stations.kml" for a globe program, which is opened on the first file. The mirror
    // stays on across restarts (STATUS "EXTERNALMAP") until StopMapPoint.
    void StartMapPoint();
    void StopMapPoint();
    // A frame created or updated this station: the mirror writes it within a few seconds.
    void FeedMapPoint(const Station& station);
    bool IsMapPointRunning() const { return m_bMapPointRunning; }
    ExternalMap* GetExternalMap() const { return m_pMapPoint.get(); }
    // Opens a file with the desktop's handler; false when none is installed. Replaceable so
    // tests open nothing.
    void SetDesktopOpener(std::function<bool(const QString& path)> open) {
        m_openWithDesktop = std::move(open);
    }
    // The program's printer: "Print Setup..." chooses its page, every print uses it, so the
    // choice holds for the rest of the run.
    QPrinter& Printer();

Q_SIGNALS:
    // A frame created or updated a station (lights the receive lamp).
    void StationDecoded();
    // A frame went out to the engine (lights the transmit lamp).
    void FrameTransmitted();
    void PortsChanged();
    // The number of stations in the database changed.
    void StationCountChanged(int count);
    // A frame of a station marked with "Alarm" was decoded (see StationAlarms::Triggers).
    void StationAlarm(int stationId, const QString& call);
    // Another view is shown in the frame.
    void ActiveViewChanged();
    // The GPS view was opened (true) or closed.
    void GpsViewToggled(bool open);
    void LinkStateChanged(vuzeve::PESocket::LinkState state);

private:
    void ConnectToEngine();
    // The monitor and the views after the decoder made `station` (or nothing) of a frame.
    void OnFrameDecoded(const Station* station, std::string_view text, int port, int source);
    // StationListener: the station list, the status bar and the maps follow the database.
    void OnStationAdded(int32_t id) override;
    void OnStationUpdated(int32_t id) override;
    void OnStationRemoved(int32_t id) override;
    void OnStationsCleared() override;
    void OnStationMovedToTop(int32_t id) override;
    void LoadStations();
    // New object, optionally at a position: kept when its dialog is accepted.
    void NewObject(const double* latitude, const double* longitude);
    // The own object the operator picks, or null when there is none or he cancels.
    MyObject* PickObject(const QString& title, const QString& button);
    void SaveObjects();
    // Starts the mirror again at start-up when it was on at the last exit.
    void ResumeMapPoint();
    void CreateMapPoint();
    void ShowStatusNote(const QString& text);

    int AddView(QWidget* view, const QString& title);
    void OpenGpsView(bool show);
    void RemoveView(QWidget* view);
    bool AskRetry(const QString& host, quint16 port);

    Profile& m_profile;
    Clock& m_clock;
    std::filesystem::path m_dataFolder;
    std::unique_ptr<PESocket> m_pSocket;
    vuzeve::BeaconCountdown m_beaconCountdown;
    int m_nNextViewId = 1;
    std::unique_ptr<StationDatabase> m_stations;
    std::unique_ptr<ObjectList> m_objects;
    StationAlarms m_alarms;
    std::unique_ptr<QPrinter> m_printer;
    bool m_loadingStations = false;
    QPointer<QWidget> m_pActiveView;
    // Views belong to the frame, which may go before the document: guarded pointers.
    QPointer<MonitorView> m_pMonitorView;
    QPointer<DxListView> m_pDxView;
    QPointer<MsgView> m_pMsgView;
    QPointer<StationListView> m_pStationListView;
    QList<QWidget*> m_views;
    QPointer<GPSView> m_pGpsView;
    CMainFrame* m_frame = nullptr;
    RadioPortTable m_ports;
    std::optional<EngineAddress> m_engineOverride;
    std::function<bool()> m_askRetry;
    MessageBoxHook m_showBox;
    std::unique_ptr<ExternalMap> m_pMapPoint;
    bool m_bMapPointRunning = false;
    std::function<bool(const QString&)> m_openWithDesktop;
    bool m_initialised = false;
    bool m_cleanedUp = false;
};

}  // namespace vuzeve
