#include "views/stationdetails.h"

#include "app/vuzevedoc.h"
#include "aprs/station.h"
#include "views/dlgstationmobile.h"
#include "views/dlgstationstatic.h"
#include "views/dlgstationwether.h"
#include "views/stationdetailtext.h"

namespace vuzeve {

QDialog* OpenStationDetails(CVuzeveDoc& doc, int stationId, QWidget* parent) {
    // Id 0 would name the last station of the list: the views use it for "none".
    const Station* station = stationId > 0 ? doc.GetStations().FindById(stationId) : nullptr;
    if (station == nullptr) {
        return nullptr;
    }
    QDialog* dialog = nullptr;
    switch (DetailDialogFor(station->type)) {
        case DetailDialogKind::kWeather:
            dialog = new DlgStationWether(doc, stationId, parent);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
            return dialog;
        case DetailDialogKind::kMobile:
            dialog = new DlgStationMobile(doc, *station, parent);
            break;
        case DetailDialogKind::kStatic:
            dialog = new DlgStationStatic(doc, *station, parent);
            break;
    }
    // Modal, but the event loop goes on: frames keep arriving while it is open. The dialog
    // holds copies of the texts, so the station may go meanwhile.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

}  // namespace vuzeve
