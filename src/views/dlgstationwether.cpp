/*
 * Builds the weather dialog: a row of one thermometer per weather gauge plus a wind gauge, a row
 * of controls, and the foldable common details. Every fill goes through Refresh, which looks the
 * station up by id. It runs once at opening, on the hourly timer, and through the throttle when
 * the station store reports an update for this id. Removal or clearing of the store sets a flag
 * that stops further lookups, so the gauges keep their last values. The fold state is read from
 * the profile at opening and written back on every change.
 */
#include "views/dlgstationwether.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/vuzevedoc.h"
#include "aprs/station.h"
#include "aprs/units.h"
#include "views/qeldirectionmeter.h"
#include "views/qelthermometer.h"
#include "views/refreshthrottle.h"

namespace vuzeve {

namespace {

// Object names by index; the constructor gives them to m_thermometers in the same order.
constexpr const char* kGaugeNames[WeatherGauges::kGaugeCount] = {
    "temperature", "windChill", "dewPoint", "heatIndex", "humidity",
    "pressure",    "rainHour",  "rain24h",  "rainToday"};

}  // namespace

DlgStationWether::DlgStationWether(CVuzeveDoc& doc, int stationId, QWidget* parent)
    : DlgStationBase(doc, parent), m_stationId(stationId) {
    setObjectName(QStringLiteral("stationWeather"));
    // Modeless, so it does not block the main window while it stays open.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    // The dialog keeps the size of what it shows: folding the details away shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* gauges = new QHBoxLayout;
    gauges->setSpacing(2);
    for (size_t i = 0; i < m_thermometers.size(); ++i) {
        m_thermometers[i] = new QELThermometer(this);
        m_thermometers[i]->setObjectName(QString::fromLatin1(kGaugeNames[i]));
        m_thermometers[i]->setFixedSize(QELThermometer::kDefaultWidth,
                                        QELThermometer::kDefaultHeight);
        gauges->addWidget(m_thermometers[i]);
    }
    m_wind = new QELDirectionmeter(this);
    m_wind->setObjectName(QStringLiteral("wind"));
    // Top-aligned so that the wind gauge does not stretch to the thermometers' height.
    gauges->addWidget(m_wind, 0, Qt::AlignTop);
    layout->addLayout(gauges);

    auto* controls = new QHBoxLayout;
    m_expand = new QPushButton(QStringLiteral("<<Less"), this);
    m_expand->setObjectName(QStringLiteral("expand"));
    // Without auto-default, pressing Enter does not fold the details or close the dialog.
    m_expand->setAutoDefault(false);
    connect(m_expand, &QPushButton::clicked, this, &DlgStationWether::ToggleExpanded);
    controls->addWidget(m_expand);
    controls->addStretch(1);
    controls->addWidget(new QLabel(tr("Play Weather Changes"), this));
    // Playing back the changes is not offered: the buttons are there but do nothing.
    for (const char* text : {"<<", ">", ">>"}) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setEnabled(false);
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(u'W') * 3);
        controls->addWidget(button);
    }
    // Closing stays at hand when the details are folded away.
    auto* close = new QPushButton(tr("Close"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    controls->addSpacing(12);
    controls->addWidget(close);
    layout->addLayout(controls);

    m_details = new QWidget(this);
    auto* form = new QFormLayout(m_details);
    form->setContentsMargins(0, 0, 0, 0);
    AddCommonRows(*form);
    layout->addWidget(m_details);

    // The throttle must exist before anything can call Refresh through it or through the hourly
    // timer. Its callback simply runs Refresh.
    m_throttle = std::make_unique<RefreshThrottle>(doc.GetClock(), m_timers, kUpdateIntervalMs,
                                                   [this] { Refresh(); });
    // The first fill happens before listening starts and counts as refresh number one.
    Refresh();
    m_doc.GetStations().AddListener(this);

    m_hourly.setInterval(kRefreshMs);
    // The hourly fill tells the throttle a fill is happening now, then fills directly.
    connect(&m_hourly, &QTimer::timeout, this, [this] {
        m_throttle->RanNow();
        Refresh();
    });
    m_hourly.start();

    // The default of 1 keeps the dialog expanded. Only a stored 0 folds it, and SetExpanded writes
    // the value back.
    if (m_doc.GetProfile().ReadInt(kSection, kExpandKey, 1) == 0) {
        SetExpanded(false);
    }
}

// Unregistering here keeps the store from calling into a dialog that is being destroyed.
DlgStationWether::~DlgStationWether() {
    m_doc.GetStations().RemoveListener(this);
    m_hourly.stop();
}

bool DlgStationWether::UpdatePending() const {
    return m_throttle->Pending();
}

void DlgStationWether::Refresh() {
    // After removal or a clear, and for an id of 0 or below, no lookup is made. A null result
    // leaves the widgets as they are.
    const Station* station =
        m_stationGone || m_stationId <= 0 ? nullptr : m_doc.GetStations().FindById(m_stationId);
    if (station == nullptr) {
        return;
    }
    Fill(*station);
    // Counts only fills that found the station.
    ++m_refreshes;
}

void DlgStationWether::Fill(const Station& station) {
    FillCommon(station);
    const Profile& profile = m_doc.GetProfile();
    const WeatherGauges gauges = BuildWeatherGauges(
        station.weather,
        profile.ReadInt(kUnitSection, WeatherGauges::kTemperatureKey,
                        WeatherGauges::kDefaultTemperatureFormat),
        profile.ReadInt(kUnitSection, WeatherGauges::kRainKey, WeatherGauges::kDefaultRainFormat));
    for (size_t i = 0; i < m_thermometers.size(); ++i) {
        m_thermometers[i]->SetSettings(gauges.thermometers[i]);
    }
    m_wind->SetCaption(QString::fromLatin1(gauges.windCaption.c_str()));
    m_wind->SetDirection(gauges.windDirection);
}

void DlgStationWether::ToggleExpanded() {
    SetExpanded(!m_expanded);
}

void DlgStationWether::SetExpanded(bool expanded) {
    m_expanded = expanded;
    m_expand->setText(expanded ? QStringLiteral("<<Less") : QStringLiteral("More>>"));
    m_details->setVisible(expanded);
    // Written on every toggle, so the next weather dialog opens in the same state.
    m_doc.GetProfile().WriteInt(kSection, kExpandKey, expanded ? 1 : 0);
}

void DlgStationWether::OnStationAdded(int32_t id) {
    Q_UNUSED(id);
}

// Updates for other stations are ignored. Repeated updates go to the throttle, which runs Refresh
// at most once per kUpdateIntervalMs.
void DlgStationWether::OnStationUpdated(int32_t id) {
    if (id == m_stationId && !m_stationGone) {
        m_throttle->Request();
    }
}

void DlgStationWether::OnStationRemoved(int32_t id) {
    if (id == m_stationId) {
        // The flag is never cleared, so this dialog does not follow a station that comes back
        // under the same id.
        m_stationGone = true;
    }
}

void DlgStationWether::OnStationsCleared() {
    m_stationGone = true;
}

void DlgStationWether::OnStationMovedToTop(int32_t id) {
    Q_UNUSED(id);
}

}  // namespace vuzeve
