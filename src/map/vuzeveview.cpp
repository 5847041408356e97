#include "map/vuzeveview.h"

#include <algorithm>
#include <array>

#include "app/vuzevedoc.h"
#include "map/commandids.h"

namespace vuzeve {

namespace {

// The commands a map view serves. Until the map drawing and its tools exist they are shown
// disabled, so nothing in the menus is silently dead.
constexpr std::array kMapCommands = {
    cmd::kLoadMap,         cmd::kZoomIn,          cmd::kZoomOut,          cmd::kOriginalSize,
    cmd::kFitToWindow,     cmd::kPanMode,         cmd::kDistanceMode,     cmd::kEagleEye,
    cmd::kDrawCoverage,    cmd::kStationsAll,     cmd::kStationsFixed,    cmd::kStationsVehicles,
    cmd::kStationsObjects, cmd::kStationsWeather, cmd::kStationsDigi,     cmd::kStationsTcpip,
    cmd::kFindBestMap,     cmd::kFilePrint,       cmd::kFilePrintPreview, cmd::kRedraw,
    cmd::kUserCriteria,
};

}  // namespace

CVuzeveView::CVuzeveView(CVuzeveDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {}

bool CVuzeveView::LoadMap(const QString& path) {
    m_mapName = path;
    return true;
}

void CVuzeveView::OnStationUpdated(int stationId, int source) {
    Q_UNUSED(stationId);
    Q_UNUSED(source);
}

void CVuzeveView::ForgetStation(int stationId) {
    Q_UNUSED(stationId);
}

std::optional<CVuzeveView::CursorStatus> CVuzeveView::Cursor() const {
    return std::nullopt;
}

bool CVuzeveView::IsMapCommand(int id) {
    return std::find(kMapCommands.begin(), kMapCommands.end(), id) != kMapCommands.end();
}

bool CVuzeveView::IsCommandEnabled(int id) const {
    Q_UNUSED(id);
    return false;
}

bool CVuzeveView::IsCommandChecked(int id) const {
    Q_UNUSED(id);
    return false;
}

void CVuzeveView::OnCommand(int id) {
    Q_UNUSED(id);
}

}  // namespace vuzeve
