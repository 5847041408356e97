#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "aprs/stationlistener.h"
#include "map/balloonpacer.h"
#include "map/distancetool.h"
#include "map/eagleeyetool.h"
#include "map/mapdetails.h"
#include "map/mappicture.h"
#include "map/pantool.h"
#include "map/stationlayer.h"

class QMenu;
class QPrinter;

namespace vuzeve {

class CVuzeveDoc;
class TipWindow;

// A map view: one calibrated map picture, scrolled and zoomed, with the stations of the
// database drawn on it (icon, label, coverage circle, course line, track), station tips, the
// first-time balloon for newly heard stations, the station and view menus, and the pan,
// distance and eagle-eye tools of the left button.
//
// Content coordinates are pixels of the displayed picture (client point + scroll position).
class CVuzeveView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum ToolMode { kPanMode = 0, kDistanceMode = 1, kEagleEyeMode = 2 };
    static constexpr int kBalloonMs = 15000;
    // Stations that frames changed are repainted at most once per interval: a busy feed
    // changes stations all over the map at every turn of the event loop, and each repaint
    // goes over everything between them.
    static constexpr int kRepaintMs = 100;
    // The angle of one wheel notch (in eighths of a degree): one zoom step with Ctrl.
    static constexpr int kWheelNotch = 120;

    // What the status bar shows for the mouse over the map.
    struct CursorStatus {
        QString positionText;  // the cursor position text ("Out of Range!" off the picture)
        bool onPicture = false;
        double latitude = 0.0;  // valid while onPicture
        double longitude = 0.0;
    };
    // A station's tip: its name as the title over its summary.
    struct StationTip {
        QString title;
        QString text;
    };

    CVuzeveView(CVuzeveDoc& doc, QWidget* parent = nullptr);
    ~CVuzeveView() override;

    // Loads the named map picture with its calibration. When the picture cannot be loaded,
    // "Cannot Process File!" is shown, false returned, and the picture shown so far stays with
    // its name (a view without a picture takes the name, to try it again at the next start).
    bool LoadMap(const QString& path);
    // The full path of the current map picture, or empty.
    QString MapName() const { return m_mapName; }
    const MapPicture& Picture() const { return m_picture; }
    const MapDetails& Details() const { return m_details; }
    QSize DisplayedSize() const { return m_picture.DisplayedSize(); }

    // The view is about to be hidden, or the map moves: close the first-time balloon.
    void HideBalloon();
    // Called once after creation.
    void OnInitialUpdate() {}
    // Places every station again and repaints the whole view.
    void OnUpdate();

    // A frame created or updated the station `stationId`; `source` 1 for the internet gateway.
    // Repaints the station's old and new area and may show the first-time balloon (at most one
    // per BalloonPacer::kPauseMs).
    void OnStationUpdated(int stationId, int source);
    // The station is about to leave the database: forget every reference to it.
    void ForgetStation(int stationId);

    // The mouse over the map, or nothing while the mouse has not been over the view.
    std::optional<CursorStatus> Cursor() const;
    // The last mouse position in content coordinates.
    QPoint MousePosition() const { return m_mouse; }

    // Command routing from the frame's menus and tool bar (ids of app/commandids.h): the
    // commands a map view serves, disabled while no map view is shown.
    static bool IsMapCommand(int id);
    // "Find Best Map" for a position: the most detailed map of the "Maps" folder that holds
    // it, opened in a new map view; nothing when no map holds it. Shared with the station list
    // and the alarm. Returns the new view when its picture loaded, else null.
    static CVuzeveView* OpenBestMap(CVuzeveDoc& doc, double latitude, double longitude);
    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    void OnCommand(int id);

    int Mode() const { return m_mode; }
    int Filter() const { return m_layer.Filter(); }
    // The station the last menu or double-click acted on, or 0.
    int SelectedStation() const { return m_selected; }

    // Scrolling (content coordinates of the client's top-left corner).
    QPoint ScrollPosition() const;
    void ScrollTo(QPoint position);
    bool HasScrollBars() const;
    // Scrolls so the position is in the middle of the view (as far as the picture allows),
    // now and again once the view has its size.
    void CentreOn(double latitude, double longitude);
    // The position under a client point, or nothing off the picture.
    std::optional<GeoPoint> ClientToGeo(QPoint client) const;

    // Stations on the map, in content coordinates: a station's rectangle (icon and label),
    // and the drawn stations whose rectangle holds a point, in database order.
    std::optional<QRect> StationRect(int stationId);
    std::vector<int32_t> StationsAt(QPoint contentPoint);
    // The tip of a station: its summary with distance and azimuth from the own position.
    std::optional<StationTip> TipFor(int stationId) const;

    // The first-time balloon and the distance tip.
    bool IsBalloonShown() const;
    int BalloonStation() const { return m_balloonStation; }
    TipWindow& Balloon() { return *m_balloon; }
    TipWindow& DistanceTip() { return *m_distanceTip; }
    const DistanceTool& Distance() const { return m_distanceTool; }

    // Paints the picture and the stations of `exposed` (content coordinates) with a painter
    // set up for content coordinates; also used for printing and the magnifier.
    void RenderContent(QPainter& painter, const QRect& exposed);
    // Prints the whole picture with its stations, scaled to the page.
    void PrintTo(QPrinter& printer);
    StationLayer& Layer() { return m_layer; }

    // Replaceable parts, for tests and for the dialogs still to come.
    // Shows a menu at a screen point (default: QMenu::exec).
    void SetMenuRunner(std::function<void(QMenu&, const QPoint&)> run) {
        m_runMenu = std::move(run);
    }
    // Chooses among overlapping stations; returns the chosen id or 0 (default: the dialog).
    void SetStationChooser(std::function<int(const std::vector<int32_t>&)> choose) {
        m_chooseStation = std::move(choose);
    }
    // Opens the details of a station (default: the dialog its type calls for).
    void SetDetailsOpener(std::function<void(int)> open) { m_openDetails = std::move(open); }
    // Creates an own object at a position; while none is set "Create Object Here" is disabled.
    void SetCreateObjectHandler(std::function<void(double, double)> create) {
        m_createObject = std::move(create);
    }
    // Sets the mouse cursor for the current mode.
    void UpdateCursor();

Q_SIGNALS:
    // The mouse moved over the view: the status bar reads Cursor() again.
    void CursorMoved();
    // Enabled or checked states of the view's commands changed.
    void CommandStateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Follows the station database for the layer (the view's own notification names are
    // taken by the document's calls).
    class Listener : public StationListener {
    public:
        explicit Listener(CVuzeveView& view) : m_view(view) {}
        void OnStationAdded(int32_t id) override;
        void OnStationUpdated(int32_t id) override;
        void OnStationRemoved(int32_t id) override;
        void OnStationsCleared() override;
        void OnStationMovedToTop(int32_t id) override;

    private:
        CVuzeveView& m_view;
    };

    void SetContentSize(QSize size);
    void ApplyCentre();
    void UpdateScrollBars();
    void ZoomChanged();
    // One zoom step that keeps the place in the middle of the view, or under the mouse.
    void ZoomStep(bool in, std::optional<QPoint> mouse);
    void InvalidateContent(const QRegion& content);
    // The same for what frames changed: now after a quiet spell, else when the interval is
    // over, together with everything else changed meanwhile.
    void InvalidateStations(const QRegion& content);
    void RepaintStations();
    void ReadStyle();
    void ShowBalloon(int stationId);
    bool ShowStationToolTip(const QPoint& client, const QPoint& global);
    void PaintLens(QPainter& painter, QPoint centre);
    void OpenStationMenu(const QPoint& global);
    void OpenViewMenu(const QPoint& global);
    void RunMenu(QMenu& menu, const QPoint& global);
    void OnLoadMapCommand();
    void OnDetails();
    // "Track" and the station's "Draw Coverage Area".
    void ToggleStationFlag(int32_t Station::*flag);
    void OnDelete();
    void OnCreateObjectHere();
    void OnFindBestMap();
    void OnPrint(bool preview);
    Station* SelectedRecord() const;
    StationDatabase& Stations() const;

    CVuzeveDoc& m_doc;
    QPointer<CVuzeveDoc> m_docAlive;
    Listener m_listener{*this};
    QString m_mapName;
    MapPicture m_picture;
    MapDetails m_details;
    StationLayer m_layer;
    QSize m_contentSize{100, 100};
    QPoint m_mouse;
    bool m_mouseKnown = false;
    std::optional<GeoPoint> m_pendingCentre;
    ZoomPlace m_zoomPlace;
    int m_wheelZoom = 0;  // wheel turn with Ctrl not yet used for a step (1/8 degrees)
    int m_selected = 0;
    int m_mode = kPanMode;
    PanTool m_panTool{*this};
    DistanceTool m_distanceTool{*this};
    EagleEyeTool m_eagleEyeTool{*this};
    TipWindow* m_balloon = nullptr;
    TipWindow* m_distanceTip = nullptr;
    QTimer m_balloonTimer;
    QTimer m_repaintTimer;
    QRegion m_pendingRepaint;  // content pixels waiting for the interval
    int m_balloonStation = 0;
    BalloonPacer m_balloonPacer;  // at most one first-time balloon per pause
    std::function<void(QMenu&, const QPoint&)> m_runMenu;
    std::function<int(const std::vector<int32_t>&)> m_chooseStation;
    std::function<void(int)> m_openDetails;
    std::function<void(double, double)> m_createObject;
};

}  // namespace vuzeve
