// The document's station commands that lead to another tab: a message to a station and a
// station shown on a map.
#include "app/vuzevedoc.h"
#include "map/vuzeveview.h"
#include "messaging/msgview.h"
#include "views/airtext.h"

namespace vuzeve {

// Nothing happens when there is no Msg view; otherwise its tab is shown before the addressee is
// filled in.
void CVuzeveDoc::SendMessageTo(const QString& call) {
    MsgView* messages = GetMsgView();
    if (messages == nullptr) {
        return;
    }
    ActivateView(IndexOfView(messages));
    messages->AddressTo(call);
}

bool CVuzeveDoc::ShowStationOnMap(int stationId) {
    // Ids below 1 are taken as no station without a database lookup.
    const Station* station = stationId > 0 ? m_stations->FindById(stationId) : nullptr;
    if (station == nullptr) {
        return false;
    }
    const double latitude = station->latitude;
    const double longitude = station->longitude;
    // A map shows the point only when it has a picture loaded and its overlay contains the
    // coordinates.
    const auto shows = [&](CVuzeveView* map) {
        return map != nullptr && map->Picture().HasPicture() &&
               map->Layer().Overlay().Contains(latitude, longitude);
    };
    CVuzeveView* target = shows(GetActiveMapView()) ? GetActiveMapView() : nullptr;
    // The loop ends at the first map tab that shows the station, because setting target stops it.
    for (int i = 0; target == nullptr && i < m_views.size(); ++i) {
        if (auto* map = qobject_cast<CVuzeveView*>(m_views[i]); shows(map)) {
            ActivateView(i);
            target = map;
        }
    }
    if (target == nullptr) {
        // Last resort: the map chosen by OpenBestMap for these coordinates.
        target = CVuzeveView::OpenBestMap(*this, latitude, longitude);
    }
    if (target == nullptr) {
        ShowStatusNote(QStringLiteral("No map shows %1").arg(DecodeAirText(station->Call())));
        return false;
    }
    target->CentreOn(latitude, longitude);
    return true;
}

}  // namespace vuzeve
