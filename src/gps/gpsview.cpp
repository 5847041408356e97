/*
 * The GPS tab: a read-only form of the latest fix, plus an owned QELGPS reader started from the
 * profile's GPS settings. OnInitialUpdate starts the reader. OnUpdate restarts it when the
 * settings name another source or the reader has ended. StopReader and the destructor end it. Each
 * FixReady copies the fix, fills the fields and lights the activity lamp. It then echoes the built
 * frame into the document as a monitored frame and lets the beacon decide whether to transmit, and
 * the last-beacon label reports the outcome.
 */
#include "gps/gpsview.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "app/vuzevedoc.h"
#include "base/logging.h"
#include "base/owncall.h"
#include "gps/gpssource.h"
#include "gps/qelgps.h"
#include "widgets/toolicons.h"

namespace vuzeve {

namespace {

constexpr const char* kSection = "GPS";

// Each byte of the fix text is taken as one Latin-1 character, with the length taken from the
// string rather than a terminator.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Zero-padded to two digits each, so hour 9, minute 5 and second 3 read "09:05:03".
QString TimeText(const SystemTime& time) {
    return QStringLiteral("%1:%2:%3")
        .arg(time.hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute, 2, 10, QLatin1Char('0'))
        .arg(time.second, 2, 10, QLatin1Char('0'));
}

}  // namespace

GPSView::GPSView(CVuzeveDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_beacon(doc.GetProfile(), doc.GetClock(), doc) {
    // Index 0 is the dim idle lamp and index 1 the bright active one; SetActivity picks between
    // them by its flag.
    m_lamps[0] = MakeLamp(QColor(60, 80, 60));
    m_lamps[1] = MakeLamp(QColor(0, 200, 0));

    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // Both tables are indexed by Field, so their order must follow the enum exactly, or labels and
    // object names land on the wrong edits.
    static constexpr std::array<const char*, kFieldCount> kLabels = {
        "Latitude",           "Longitude",         "Speed", "Course", "DateTime", "Sats in Use",
        "Magnetic Variation", "Quality Indicator", "Height"};
    static constexpr std::array<const char*, kFieldCount> kNames = {
        "latitude",   "longitude",         "speed",   "course", "dateTime",
        "satellites", "magneticVariation", "quality", "height"};
    for (int i = 0; i < kFieldCount; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        edit->setObjectName(QLatin1String(kNames[i]));
        edit->setMinimumWidth(220);
        form->addRow(QLatin1String(kLabels[i]), edit);
        m_fields[i] = edit;
    }
    m_activity = new QLabel(this);
    m_activity->setObjectName(QStringLiteral("activity"));
    m_activity->setPixmap(m_lamps[0]);
    form->addRow(QStringLiteral("GPS Activity"), m_activity);
    outer->addLayout(form);

    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("state"));
    m_state->setWordWrap(true);
    m_lastBeacon = new QLabel(this);
    m_lastBeacon->setObjectName(QStringLiteral("lastBeacon"));
    outer->addWidget(m_state);
    outer->addWidget(m_lastBeacon);
    outer->addStretch(1);

    // The timer is single-shot and restarted by every fix, so the lamp goes dark kActivityMs after
    // the last fix and stays lit while fixes keep coming.
    m_activityTimer.setSingleShot(true);
    connect(&m_activityTimer, &QTimer::timeout, this, [this] { SetActivity(false); });
}

GPSView::~GPSView() {
    // Ends the owned reader and cuts its connections before the members it signals into are
    // destroyed.
    StopReader();
}

void GPSView::OnInitialUpdate() {
    qCDebug(lcGps) << "GPSView::OnInitialUpdate";
    SetActivity(false);
    StartReader();
}

// Reads with the defaults "COM1" and "4800", the same ones the properties page shows.
GpsSource GPSView::SourceFromSettings() const {
    const Profile& profile = m_doc.GetProfile();
    return GpsSource::FromSettings(profile.ReadText(kSection, "SERIAL", "COM1"),
                                   profile.ReadText(kSection, "BAUD", "4800"));
}

void GPSView::OnUpdate() {
    if (m_reader == nullptr) {
        return;
    }
    // The defaulted == compares every field, so a change of port name, baud, host or port restarts
    // the reader, and so does a reader that has ended; otherwise nothing happens.
    if (SourceFromSettings() != m_reader->Source() || m_reader->HasEnded()) {
        EndReader();
        StartReader();
    }
}

void GPSView::StartReader() {
    const GpsSource source = SourceFromSettings();
    // A raw owning pointer; only EndReader releases it.
    m_reader = new QELGPS(source);
    connect(m_reader, &QELGPS::FixReady, this, &GPSView::OnGpsData);
    connect(m_reader, &QELGPS::StateChanged, this, &GPSView::OnReaderState);
    connect(m_reader, &QELGPS::OpenFailed, this,
            [this](const QString& caption, const QString& text) {
                m_doc.ShowMessageBox(QMessageBox::Warning, caption, text);
            });
    // The state is set before Resume, so the label reads "Opening …" in the normal colour until
    // the reader reports.
    OnReaderState(tr("Opening %1").arg(QString::fromStdString(source.Describe())), true);
    m_reader->Resume();
}

void GPSView::EndReader() {
    if (m_reader == nullptr) {
        return;
    }
    // m_reader is cleared first, so a FixReady already queued finds nullptr in OnGpsData and does
    // nothing.
    QELGPS* reader = m_reader;
    m_reader = nullptr;
    disconnect(reader, nullptr, this, nullptr);
    // Shutdown waits at most kStopLimit; on true the reader is deleted at once, otherwise it
    // deletes itself when it ends, so closing never blocks for good.
    if (reader->Shutdown(kStopLimit)) {
        delete reader;
    } else {
        reader->DeleteWhenEnded();
    }
}

void GPSView::StopReader() {
    EndReader();
    m_activityTimer.stop();
    SetActivity(false);
    m_beacon.Forget();
}

void GPSView::OnGpsData() {
    // Guards against a signal queued before EndReader ran.
    if (m_reader == nullptr) {
        return;
    }
    // The reader waits until this returns: copy what is needed, nothing more.
    m_fix = m_reader->Fix();
    ShowFix();
    SetActivity(true);
    m_activityTimer.start(kActivityMs);

    // Nothing is echoed or sent before the receiver has given a valid position.
    const std::optional<GpsBeacon::Frame> frame = m_beacon.BuildFrame(m_fix);
    if (!frame) {
        return;
    }
    m_doc.OnMonitoredFrame(m_beacon.EchoText(m_fix, *frame), 0, 0);
    // kNone means no beacon is due by time or distance.
    const GpsBeacon::Reason reason = m_beacon.Decide(m_fix);
    if (reason == GpsBeacon::Reason::kNone) {
        return;
    }
    const int sent = m_beacon.Transmit(m_fix, *frame);
    qCDebug(lcGps) << "GPS beacon:" << GpsBeaconReasonText(reason) << "frames:" << sent;
    // Say why a beacon that was due did not go out, and where to mend it.
    if (IsDefaultCall(m_doc.GetProfile().ReadText(kSection, "CALL", "NOCALL"))) {
        m_lastBeacon->setText(
            tr("Beacon not sent: set the CallSign on the GPS page (Edit, Properties ...)."));
    } else if (!m_doc.IsConnected()) {
        m_lastBeacon->setText(tr("Beacon not sent: no connection to the packet engine."));
    } else if (sent == 0) {
        m_lastBeacon->setText(
            tr("Beacon not sent: choose its RadioPorts on the GPS page (Edit, Properties ...)."));
    } else {
        m_lastBeacon->setText(tr("Last beacon %1 (%2)")
                                  .arg(TimeText(m_beacon.LastTransmission()),
                                       QLatin1String(GpsBeaconReasonText(reason))));
    }
}

void GPSView::ShowFix() {
    m_fields[kLatitude]->setText(Latin1(m_fix.latitudeText));
    m_fields[kLongitude]->setText(Latin1(m_fix.longitudeText));
    m_fields[kSpeed]->setText(QString::number(m_fix.speed));
    // Course is shown with one decimal.
    m_fields[kCourse]->setText(QString::number(m_fix.course, 'f', 1));
    // Date and time are joined by a blank: "dd mm yy hh:mm:ss".
    m_fields[kDateTime]->setText(Latin1(m_fix.dateText) + u' ' + Latin1(m_fix.timeText));
    m_fields[kSatellites]->setText(QString::number(m_fix.satellites));
    m_fields[kMagneticVariation]->setText(Latin1(m_fix.magneticVariationText));
    m_fields[kQuality]->setText(Latin1(m_fix.qualityText));
    m_fields[kHeight]->setText(QString::number(m_fix.altitude));
}

void GPSView::SetActivity(bool on) {
    m_activityOn = on;
    // m_activityOn mirrors the lamp for ActivityLit.
    m_activity->setPixmap(m_lamps[on ? 1 : 0]);
}

void GPSView::OnReaderState(const QString& text, bool working) {
    m_state->setText(text);
    QPalette palette = m_state->palette();
    // A working reader uses the palette's normal text colour; anything else is shown in dark red.
    palette.setColor(QPalette::WindowText, working ? palette.color(QPalette::Text) : Qt::darkRed);
    m_state->setPalette(palette);
}

}  // namespace vuzeve
