#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>

namespace vuzeve {

class KmlIcons;
class Station;
class StationDatabase;

// The text of "stations.kml": one placemark per station with a place on the globe, in list
// order, named by its call, at its longitude and latitude, with its symbol's picture and its
// note line by line. Written with QXmlStreamWriter.
//
// A station's placemark is kept once written and written again only after the station
// changed (StationChanged), so a rewrite costs in proportion to what changed, not to the
// size of the database.
class KmlStationFile {
public:
    // `iconFolderName` is the picture folder as seen from the station file ("kml-icons").
    KmlStationFile(const StationDatabase& stations, KmlIcons& icons, QString iconFolderName);

    // The station's placemark must be written again (it changed, was added or removed).
    void StationChanged(int32_t id) { m_placemarks.remove(id); }
    // Every placemark must be written again.
    void Forget() { m_placemarks.clear(); }
    // The whole file, as it stands now.
    QByteArray Build();

private:
    struct Placemark {
        QByteArray xml;  // empty when the station has no place on the globe
        QString icon;    // its picture's file, empty when there is none
    };
    Placemark Write(const Station& station, class QXmlStreamWriter& xml, QByteArray& scratch);

    const StationDatabase& m_stations;
    KmlIcons& m_icons;
    QString m_iconFolderName;
    QHash<int32_t, Placemark> m_placemarks;  // by station id
};

}  // namespace vuzeve
