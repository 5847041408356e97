#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "aprs/stationlistener.h"
#include "kml/kmlicons.h"
#include "kml/kmlstationfile.h"
#include "kml/rewritethrottle.h"

namespace vuzeve {

class Clock;
class StationDatabase;

// The station database mirrored for a globe or GIS program that reads KML. "vuzeve.kml" in
// the data folder is what the program opens: a network link that reads "stations.kml" again
// every 10 s. "stations.kml" holds every station and follows the database: after a change it
// is written again within 5 s, never more often, and always as a new file renamed over the old
// one, so a reader never sees half a file. The symbol pictures live in "kml-icons" beside it.
//
// The per-frame cost is MarkChanged (a flag and, when none runs, starting a timer); the file
// is built on the GUI thread when the timer fires, from the placemarks kept of the stations
// that did not change since (the mirror listens to the database for that).
class ExternalMap : public QObject, private StationListener {
    Q_OBJECT
public:
    static constexpr int kRewriteIntervalMs = 5000;
    static constexpr int kRefreshSeconds = 10;
    static constexpr auto kLinkFile = "vuzeve.kml";
    static constexpr auto kStationsFile = "stations.kml";
    static constexpr auto kIconFolder = "kml-icons";

    ExternalMap(StationDatabase& stations, const Clock& clock, const QString& dataFolder,
                QObject* parent = nullptr);
    ~ExternalMap() override;

    // Writes the symbol pictures (all of them again when `freshIcons`, else only those
    // missing), "vuzeve.kml" and "stations.kml", then follows the changes. False (with the
    // reason) when a file cannot be written; the mirror is not running then.
    bool Start(bool freshIcons, QString* error);
    // Stops following; the files stay as they are.
    void Stop();
    bool IsRunning() const { return m_running; }

    // Something the mirror shows changed: the station file is written again within the
    // interval.
    void MarkChanged();
    // Writes "stations.kml" when a change is waiting and the interval since the last write
    // has passed; true when it wrote. The timer calls this.
    bool RewriteIfDue();
    // Writes a waiting change now, whatever the interval (before the database is cleared).
    void Flush();

    QString LinkPath() const;
    QString StationsPath() const;
    QString IconFolderPath() const;

Q_SIGNALS:
    // A rewrite failed (told once until a write succeeds again).
    void WriteFailed(const QString& reason);

private:
    bool WriteStations(QString* error);
    void Schedule();
    void OnTimer();
    // StationListener: which placemarks must be written again. Only a removal asks for a
    // rewrite; a change is shown once the document feeds it (MarkChanged).
    void OnStationAdded(int32_t id) override { m_file.StationChanged(id); }
    void OnStationUpdated(int32_t id) override { m_file.StationChanged(id); }
    void OnStationRemoved(int32_t id) override;
    void OnStationsCleared() override { m_file.Forget(); }
    void OnStationMovedToTop(int32_t) override {}

    StationDatabase& m_stations;
    QString m_dataFolder;
    RewriteThrottle m_throttle;
    KmlIcons m_icons;
    KmlStationFile m_file;
    QTimer m_timer;
    bool m_running = false;
    bool m_failing = false;
};

}  // namespace vuzeve
