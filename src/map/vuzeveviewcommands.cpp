// The map view's commands: its menus, the frame's commands it serves, and the station
// commands of its menu.
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <array>

#include "app/commandids.h"
#include "app/mainframe.h"
#include "app/vuzevedoc.h"
#include "aprs/station.h"
#include "aprs/stationdatabase.h"
#include "map/mapfolder.h"
#include "map/vuzeveview.h"
#include "views/airtext.h"
#include "views/stationdetails.h"

namespace vuzeve {

namespace {

// The commands a map view serves, from the frame's menus and tool bar and from its own menus.
constexpr std::array kMapCommands = {
    cmd::kLoadMap,         cmd::kZoomIn,          cmd::kZoomOut,          cmd::kOriginalSize,
    cmd::kFitToWindow,     cmd::kPanMode,         cmd::kDistanceMode,     cmd::kEagleEye,
    cmd::kDrawCoverage,    cmd::kStationsAll,     cmd::kStationsFixed,    cmd::kStationsVehicles,
    cmd::kStationsObjects, cmd::kStationsWeather, cmd::kStationsDigi,     cmd::kStationsTcpip,
    cmd::kFindBestMap,     cmd::kFilePrint,       cmd::kFilePrintPreview, cmd::kRedraw,
    cmd::kUserCriteria,    cmd::kStationDetails,  cmd::kStationTrack,     cmd::kStationAlarm,
    cmd::kStationDelete,   cmd::kStationCoverage, cmd::kCreateObjectHere,
};

// The station type each filter command shows (-1: all).
struct FilterCommand {
    int id;
    int filter;
};
// FilterOf searches this table linearly. Each command id appears only once, so the first match is
// the only match.
constexpr FilterCommand kFilterCommands[] = {
    {cmd::kStationsAll, StationLayer::kAllTypes},
    {cmd::kStationsFixed, kFixed},
    {cmd::kStationsVehicles, kMobile},
    {cmd::kStationsObjects, kObject},
    {cmd::kStationsWeather, kWeather},
    {cmd::kStationsDigi, kDigi},
    {cmd::kStationsTcpip, kTcpip},
};

// Gives the station type that a filter command selects, or nothing for any other id.
// IsCommandEnabled, IsCommandChecked and OnCommand use it to treat the seven filter commands
// alike. For example, kStationsWeather gives kWeather, and kZoomIn gives nothing.
std::optional<int> FilterOf(int id) {
    for (const FilterCommand& command : kFilterCommands) {
        if (command.id == id) {
            return command.filter;
        }
    }
    return std::nullopt;
}

}  // namespace

// When the m_runMenu hook is set, it receives the menu and the position, and exec is never called.
// Otherwise exec shows the menu at the global point and blocks until the menu closes.
void CVuzeveView::RunMenu(QMenu& menu, const QPoint& global) {
    if (m_runMenu) {
        m_runMenu(menu, global);
    } else {
        menu.exec(global);
    }
}

// The station menu is built afresh each time it opens, so every action's enabled and checked state
// reflects the selected station at that moment. Each action stores its command id in its data, and
// triggering it goes through OnCommand, which checks enablement again.
void CVuzeveView::OpenStationMenu(const QPoint& global) {
    // Owned by the frame: "Find Best Map" and the station commands reach the active view.
    QMenu menu(window());
    menu.setObjectName(QStringLiteral("stationMenu"));
    const auto add = [&](int id, const QString& text) {
        QAction* action = menu.addAction(text);
        action->setData(id);
        action->setEnabled(IsCommandEnabled(id));
        // Only these three commands toggle a per-station state, so only they carry a check mark,
        // which is read from IsCommandChecked.
        if (id == cmd::kStationTrack || id == cmd::kStationCoverage || id == cmd::kStationAlarm) {
            action->setCheckable(true);
            action->setChecked(IsCommandChecked(id));
        }
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    };
    add(cmd::kStationDetails, QStringLiteral("Details"));
    add(cmd::kStationTrack, QStringLiteral("Track"));
    add(cmd::kFindBestMap, QStringLiteral("Find Best Map"));
    add(cmd::kStationAlarm, QStringLiteral("Alarm"));
    add(cmd::kSendMessage, QStringLiteral("Send Message"));
    menu.addSeparator();
    add(cmd::kStationDelete, QStringLiteral("Delete"));
    menu.addSeparator();
    add(cmd::kStationCoverage, QStringLiteral("Draw Coverage Area"));
    // The menu lives on the stack, so its actions and their connections are destroyed when this
    // method returns.
    RunMenu(menu, global);
}

// Built like the station menu, except that Close is sent to the frame instead of going through
// OnCommand.
void CVuzeveView::OpenViewMenu(const QPoint& global) {
    QMenu menu(window());
    menu.setObjectName(QStringLiteral("viewMenu"));
    const auto add = [&](int id, const QString& text) {
        QAction* action = menu.addAction(text);
        action->setData(id);
        action->setEnabled(IsCommandEnabled(id));
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    };
    add(cmd::kZoomIn, QStringLiteral("Zoom In"));
    add(cmd::kZoomOut, QStringLiteral("Zoom Out"));
    add(cmd::kRedraw, QStringLiteral("Redraw"));
    add(cmd::kCreateObjectHere, QStringLiteral("Create Object Here"));
    menu.addSeparator();
    QAction* close = menu.addAction(QStringLiteral("Close"));
    close->setData(cmd::kClose);
    CMainFrame* frame = m_doc.GetFrame();
    // With no frame, nothing can close the view, so Close is shown but disabled.
    close->setEnabled(frame != nullptr);
    if (frame != nullptr) {
        // The frame closes the view (and its tab); queued, as this view is on the stack.
        connect(
            close, &QAction::triggered, frame, [frame] { frame->RunCommand(cmd::kClose); },
            Qt::QueuedConnection);
    }
    RunMenu(menu, global);
}

// A linear search of kMapCommands. It is true for ids in that list, such as kZoomIn, and false for
// all others.
bool CVuzeveView::IsMapCommand(int id) {
    return std::find(kMapCommands.begin(), kMapCommands.end(), id) != kMapCommands.end();
}

Station* CVuzeveView::SelectedRecord() const {
    // A non-positive m_selected means no selection and gives null without a lookup. Otherwise the
    // record is looked up by id on every call.
    return m_selected > 0 ? Stations().FindById(m_selected) : nullptr;
}

// Enablement depends on two facts: whether a picture is loaded and whether a station is selected.
// The mode and coverage-drawing commands are always enabled. Zoom and print need a picture, and
// station commands need a selection. The filter commands reach the default case and are enabled,
// and every other unlisted id is disabled.
bool CVuzeveView::IsCommandEnabled(int id) const {
    const bool picture = m_picture.HasPicture();
    const Station* selected = SelectedRecord();
    switch (id) {
        case cmd::kLoadMap:
        case cmd::kPanMode:
        case cmd::kDistanceMode:
        case cmd::kEagleEye:
        case cmd::kDrawCoverage:
            return true;
        case cmd::kZoomIn:
        case cmd::kZoomOut:
        case cmd::kOriginalSize:
        case cmd::kFitToWindow:
        case cmd::kFilePrint:
        case cmd::kFilePrintPreview:
            return picture;
        case cmd::kFindBestMap:
        case cmd::kStationDetails:
        case cmd::kStationAlarm:
        case cmd::kStationDelete:
        case cmd::kSendMessage:  // the station menu's; the frame's has its own handler
            return selected != nullptr;
        case cmd::kStationTrack:
            // Tracks are offered only for mobile stations.
            return selected != nullptr && selected->type == kMobile;
        case cmd::kStationCoverage:
            // A PHG range of exactly 0.0 leaves no coverage area, so the command is disabled.
            return selected != nullptr && selected->phg.range != 0.0;
        case cmd::kCreateObjectHere:
            // The command is enabled only when a picture is loaded and an m_createObject callback
            // is set to receive the position.
            return picture && static_cast<bool>(m_createObject);
        default:
            // "Redraw" and "User Criteria" have no handler: shown, but disabled.
            return FilterOf(id).has_value();
    }
}

// Modes compare with m_mode, and coverage drawing reads the profile. The per-station flags read
// the selected record. A filter command is checked when its type equals the layer's current
// filter.
bool CVuzeveView::IsCommandChecked(int id) const {
    const Station* selected = SelectedRecord();
    switch (id) {
        case cmd::kPanMode:
            return m_mode == kPanMode;
        case cmd::kDistanceMode:
            return m_mode == kDistanceMode;
        case cmd::kEagleEye:
            return m_mode == kEagleEyeMode;
        case cmd::kDrawCoverage:
            // Read from the profile on every call, so the toggle written by OnCommand shows the
            // next time this is asked.
            return m_doc.GetProfile().ReadInt("SETTINGS", "PHGRANGEDRAW", 0) != 0;
        case cmd::kStationTrack:
            return selected != nullptr && selected->showTrack != 0;
        case cmd::kStationCoverage:
            return selected != nullptr && selected->showCoverage != 0;
        case cmd::kStationAlarm:
            // The alarm is kept in the document's alarm list by callsign, not on the station
            // record.
            return selected != nullptr && m_doc.Alarms().IsSet(selected->Call());
        default: {
            const auto filter = FilterOf(id);
            return filter && *filter == m_layer.Filter();
        }
    }
}

void CVuzeveView::OnCommand(int id) {
    // Every command from the menus, frame and tool bar is checked again here, so a command that
    // stopped applying after its menu was built does nothing. Because of this check, the station
    // cases below can use SelectedRecord() without testing it for null.
    if (!IsCommandEnabled(id)) {
        return;
    }
    switch (id) {
        case cmd::kLoadMap:
            OnLoadMapCommand();
            return;
        case cmd::kZoomIn:
            ZoomStep(true, std::nullopt);
            return;
        case cmd::kZoomOut:
            ZoomStep(false, std::nullopt);
            return;
        case cmd::kOriginalSize:
            m_picture.OriginalSize();
            m_zoomPlace.Forget();
            ZoomChanged();
            return;
        case cmd::kFitToWindow:
            // The whole client area, as if no scroll bar were shown.
            m_picture.FitToWindow(maximumViewportSize());
            m_zoomPlace.Forget();
            ZoomChanged();
            return;
        case cmd::kPanMode:
        case cmd::kDistanceMode:
        case cmd::kEagleEye:
            // Maps the three command ids to their modes; an id reaching the last branch can only
            // be kEagleEye.
            m_mode = id == cmd::kPanMode        ? kPanMode
                     : id == cmd::kDistanceMode ? kDistanceMode
                                                : kEagleEyeMode;
            UpdateCursor();
            // Tells listeners that checked states may have changed, so anything that shows them
            // can ask again.
            Q_EMIT CommandStateChanged();
            return;
        case cmd::kDrawCoverage: {
            Profile& profile = m_doc.GetProfile();
            // Flips the stored value: any non-zero value becomes 0, and 0 becomes 1.
            profile.WriteInt("SETTINGS", "PHGRANGEDRAW",
                             profile.ReadInt("SETTINGS", "PHGRANGEDRAW", 0) != 0 ? 0 : 1);
            viewport()->update();
            Q_EMIT CommandStateChanged();
            return;
        }
        case cmd::kStationDetails:
            OnDetails();
            return;
        case cmd::kStationTrack:
            ToggleStationFlag(&Station::showTrack);
            return;
        case cmd::kStationAlarm:
            // SelectedRecord() is non-null here because kStationAlarm is enabled only when a
            // station is selected.
            m_doc.Alarms().Toggle(SelectedRecord()->Call());
            Q_EMIT CommandStateChanged();
            return;
        case cmd::kSendMessage:
            // The callsign is decoded from its on-air form before it goes to the document as the
            // addressee.
            m_doc.SendMessageTo(DecodeAirText(SelectedRecord()->Call()));
            return;
        case cmd::kStationDelete:
            OnDelete();
            return;
        case cmd::kStationCoverage:
            ToggleStationFlag(&Station::showCoverage);
            return;
        case cmd::kCreateObjectHere:
            OnCreateObjectHere();
            return;
        case cmd::kFindBestMap:
            OnFindBestMap();
            return;
        case cmd::kFilePrint:
            OnPrint(false);
            return;
        case cmd::kFilePrintPreview:
            OnPrint(true);
            return;
        default:
            break;
    }
    // Only filter commands reach this point with a type. Any other id that falls through, such as
    // kRedraw, was already refused by the enablement check.
    if (const auto filter = FilterOf(id)) {
        m_layer.SetFilter(*filter);
        // When the filter changes, the balloon is hidden, the viewport repaints and listeners are
        // told to read the check marks again.
        HideBalloon();
        viewport()->update();
        Q_EMIT CommandStateChanged();
    }
}

// The dialog starts in the maps folder under the current directory. Cancelling or choosing nothing
// leaves the map unchanged; otherwise only the first chosen file is loaded.
void CVuzeveView::OnLoadMapCommand() {
    QFileDialog dialog(window());
    ConfigureLoadMapDialog(dialog);
    dialog.setDirectory(QDir::current().absoluteFilePath(QString::fromLatin1(kMapsFolder)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    LoadMap(dialog.selectedFiles().constFirst());
}

// Passes the selected station's id to the m_openDetails hook when one is set, and otherwise opens
// the details window. Nothing happens when no station is selected.
void CVuzeveView::OnDetails() {
    const Station* station = SelectedRecord();
    if (station == nullptr) {
        return;
    }
    const int id = station->Id();
    if (m_openDetails) {
        m_openDetails(id);
        return;
    }
    OpenStationDetails(m_doc, id, window());
}

// Flips an int field of the selected station through a member pointer, so Track and Coverage share
// one path: 0 becomes 1, and any non-zero value becomes 0. The layer is told the station changed
// at the current displayed size, and then the viewport repaints.
void CVuzeveView::ToggleStationFlag(int32_t Station::*flag) {
    // OnCommand has checked that the command applies to the selected station.
    Station* station = SelectedRecord();
    if (station == nullptr) {
        return;
    }
    station->*flag = station->*flag != 0 ? 0 : 1;
    m_layer.Updated(station->Id(), DisplayedSize(), false);
    viewport()->update();
}

void CVuzeveView::OnDelete() {
    const Station* station = SelectedRecord();
    if (station == nullptr) {
        return;
    }
    const int id = station->Id();
    // The station's area on screen is taken and invalidated while the station still exists. After
    // that the document deletes it, and ForgetStation drops the view's own references to the id.
    InvalidateContent(m_layer.StationArea(id, DisplayedSize()));
    m_doc.DeleteStation(id);
    ForgetStation(id);
}

void CVuzeveView::OnCreateObjectHere() {
    const QSize displayed = DisplayedSize();
    // Converts the last mouse position to latitude and longitude at the current displayed size. If
    // PixelToGeo gives no position, no object is created.
    const auto position = m_layer.Overlay().PixelToGeo(m_mouse.x(), m_mouse.y(), displayed.width(),
                                                       displayed.height());
    if (position && m_createObject) {
        m_createObject(position->latitude, position->longitude);
    }
}

void CVuzeveView::OnFindBestMap() {
    if (const Station* station = SelectedRecord()) {
        OpenBestMap(m_doc, station->latitude, station->longitude);
    }
}

// Looks for a picture of the position in the maps folder under the current directory. If none is
// found, it returns null without opening a view. Otherwise it adds and activates a new map view,
// and returns that view only if the picture loads; if loading fails, the view stays open and null
// is returned.
CVuzeveView* CVuzeveView::OpenBestMap(CVuzeveDoc& doc, double latitude, double longitude) {
    const QString picture = FindBestMapPicture(
        QDir::current().absoluteFilePath(QString::fromLatin1(kMapsFolder)), latitude, longitude);
    if (picture.isEmpty()) {
        return nullptr;
    }
    doc.ActivateView(doc.AddMapView());
    CVuzeveView* map = doc.GetActiveMapView();
    return map != nullptr && map->LoadMap(picture) ? map : nullptr;
}

// Both paths use the document's printer, named with the map's title. The preview dialog asks for
// pages through paintRequested, which can fire more than once while it is open. The plain dialog
// prints once, and only if it is accepted.
void CVuzeveView::OnPrint(bool preview) {
    QPrinter& printer = m_doc.Printer();
    printer.setDocName(m_details.title);
    if (preview) {
        QPrintPreviewDialog dialog(&printer, window());
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* target) { PrintTo(*target); });
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, window());
    if (dialog.exec() == QDialog::Accepted) {
        PrintTo(printer);
    }
}

}  // namespace vuzeve
