#pragma once

class QDialog;
class QWidget;

namespace vuzeve {

class CVuzeveDoc;

// "Details" on a station (map, station list): the dialog its type calls for. Fixed and
// mobile stations get a modal dialog; a weather station gets its modeless one, and another
// for each further request. Every dialog deletes itself when closed. Returns the dialog, or
// null when the station is not in the database.
QDialog* OpenStationDetails(CVuzeveDoc& doc, int stationId, QWidget* parent);

}  // namespace vuzeve
