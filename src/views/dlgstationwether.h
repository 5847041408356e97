#pragma once

#include <QTimer>
#include <array>
#include <memory>

#include "aprs/stationlistener.h"
#include "base/qttimerservice.h"
#include "views/dlgstationbase.h"
#include "views/weathergauges.h"

class QPushButton;
class QWidget;

namespace vuzeve {

class QELDirectionmeter;
class QELThermometer;
class RefreshThrottle;

// The details of a weather station with its readings on gauges. Modeless: several may be
// open at once, each following its own station. It fills itself again every hour and when
// its station is updated (at most once a second), reading the record by id each time; once
// the station has left the database it keeps showing the last values. The details below
// the gauges fold away with "More>>" / "<<Less" (kept as "EXPAND" in "WEATHERDLG").
class DlgStationWether : public DlgStationBase, private StationListener {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 3600000;
    static constexpr int kUpdateIntervalMs = 1000;
    static constexpr const char* kSection = "WEATHERDLG";
    static constexpr const char* kExpandKey = "EXPAND";

    // The station must be in the document's database.
    DlgStationWether(CVuzeveDoc& doc, int stationId, QWidget* parent = nullptr);
    ~DlgStationWether() override;

    int StationId() const { return m_stationId; }
    // Fills everything again from the record (the hourly timer and station updates).
    void Refresh();
    // The button [More>> / <<Less].
    void ToggleExpanded();
    bool IsExpanded() const { return m_expanded; }
    // How often it was filled, the opening included.
    int RefreshCount() const { return m_refreshes; }
    bool UpdatePending() const;

    QELThermometer* Thermometer(WeatherGauges::Gauge gauge) const {
        return m_thermometers[static_cast<size_t>(gauge)];
    }
    QELDirectionmeter* Wind() const { return m_wind; }
    QPushButton* ExpandButton() const { return m_expand; }
    const QTimer& HourlyTimer() const { return m_hourly; }

private:
    // StationListener
    void OnStationAdded(int32_t id) override;
    void OnStationUpdated(int32_t id) override;
    void OnStationRemoved(int32_t id) override;
    void OnStationsCleared() override;
    void OnStationMovedToTop(int32_t id) override;

    void Fill(const Station& station);
    void SetExpanded(bool expanded);

    int m_stationId;
    bool m_stationGone = false;
    std::array<QELThermometer*, WeatherGauges::kGaugeCount> m_thermometers{};
    QELDirectionmeter* m_wind = nullptr;
    QPushButton* m_expand = nullptr;
    QWidget* m_details = nullptr;
    bool m_expanded = true;
    int m_refreshes = 0;
    QTimer m_hourly;
    QtTimerService m_timers;
    std::unique_ptr<RefreshThrottle> m_throttle;
};

}  // namespace vuzeve
