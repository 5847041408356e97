#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <chrono>

#include "gps/gpsbeacon.h"
#include "gps/gpsfix.h"
#include "gps/gpssource.h"

namespace vuzeve {

class CVuzeveDoc;
class QELGPS;

// The GPS view: the receiver's latest fix, the own moving station fed back into the program
// as if heard (so it moves on the map, in the list and the monitor), and the Mic-E beacon by
// time and distance. Opened and closed as a tab by the View menu's "GPS View"; while it is
// open it owns the reader.
class GPSView : public QWidget {
    Q_OBJECT
public:
    // The form's values, in the order shown.
    enum Field {
        kLatitude,
        kLongitude,
        kSpeed,
        kCourse,
        kDateTime,
        kSatellites,
        kMagneticVariation,
        kQuality,
        kHeight,
        kFieldCount
    };
    static constexpr int kActivityMs = 500;
    // How long closing the view waits for the reader beyond its own end; then the reader is
    // left to end by itself.
    static constexpr std::chrono::milliseconds kStopLimit{5000};

    GPSView(CVuzeveDoc& doc, QWidget* parent = nullptr);
    ~GPSView() override;

    // Called once after creation: starts the reader on the port of the settings.
    void OnInitialUpdate();
    // The settings changed: a reader on another port (or one left idle by a port that could
    // not be opened) starts again on the port now set.
    void OnUpdate();
    // Stops the reader and with it the echo and the beacon (the tab is closing).
    void StopReader();

    QString FieldText(Field field) const { return m_fields[field]->text(); }
    bool ActivityLit() const { return m_activityOn; }
    // What the reader is doing ("Reading /dev/ttyUSB0 at 4800 baud", a lost gpsd, …).
    QString StateText() const { return m_state->text(); }
    // The reader while the view owns it.
    QELGPS* Reader() const { return m_reader; }
    const GpsBeacon& Beacon() const { return m_beacon; }

private:
    GpsSource SourceFromSettings() const;
    void StartReader();
    // Stops and deletes the reader, never waiting forever.
    void EndReader();
    void OnGpsData();
    void ShowFix();
    void SetActivity(bool on);
    void OnReaderState(const QString& text, bool working);

    CVuzeveDoc& m_doc;
    QELGPS* m_reader = nullptr;  // owned
    GpsBeacon m_beacon;
    GpsFix m_fix;  // copied from the reader at each hand-over
    std::array<QLineEdit*, kFieldCount> m_fields{};
    QLabel* m_activity = nullptr;
    QLabel* m_state = nullptr;
    QLabel* m_lastBeacon = nullptr;
    QPixmap m_lamps[2];  // idle, active
    bool m_activityOn = false;
    QTimer m_activityTimer;
};

}  // namespace vuzeve
