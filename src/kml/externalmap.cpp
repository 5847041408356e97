/*
 * Keeps the external map's files in step with the station database. Start writes the icons,
 * "stations.kml" and the link file. After that, database callbacks and MarkChanged mark the
 * RewriteThrottle and arm one single-shot timer. When the timer fires, RewriteIfDue writes the
 * stations file if the interval has passed, and OnTimer arms the timer again while changes remain.
 * Flush writes without waiting for the interval. Every path checks m_running, so after Stop or a
 * failed Start nothing is written.
 */
#include "kml/externalmap.h"

#include <QDir>
#include <QUrl>

#include "aprs/stationdatabase.h"
#include "base/logging.h"
#include "kml/kmldocument.h"

namespace vuzeve {

// m_icons is built from m_dataFolder and m_file from m_icons, so this relies on the header
// declaring m_dataFolder, m_icons and m_file in that order; reordering those fields would hand
// them unbuilt values.
ExternalMap::ExternalMap(StationDatabase& stations, const Clock& clock, const QString& dataFolder,
                         QObject* parent)
    : QObject(parent),
      m_stations(stations),
      m_dataFolder(QDir(dataFolder).absolutePath()),
      m_throttle(clock, kRewriteIntervalMs),
      m_icons(m_dataFolder + u'/' + QLatin1String(kIconFolder)),
      m_file(stations, m_icons, QLatin1String(kIconFolder)) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ExternalMap::OnTimer);
    m_stations.AddListener(this);
}

ExternalMap::~ExternalMap() {
    // Pairs with the AddListener in the constructor, so the database is not left holding this
    // object after it is destroyed.
    m_stations.RemoveListener(this);
}

QString ExternalMap::LinkPath() const {
    return m_dataFolder + u'/' + QLatin1String(kLinkFile);
}

QString ExternalMap::StationsPath() const {
    return m_dataFolder + u'/' + QLatin1String(kStationsFile);
}

QString ExternalMap::IconFolderPath() const {
    return m_icons.Folder();
}

bool ExternalMap::Start(bool freshIcons, QString* error) {
    // Stopping first keeps a pending timer from firing while the files are being rebuilt; the
    // throttle and the station file then start afresh.
    Stop();
    m_throttle.Reset();
    m_file.Forget();
    m_failing = false;
    if (!QDir().mkpath(m_dataFolder)) {
        if (error) {
            *error = QStringLiteral("Cannot create the folder %1").arg(m_dataFolder);
        }
        return false;
    }
    // Any failure returns with m_running still false, so MarkChanged ignores changes until a later
    // Start succeeds.
    if (!m_icons.ExportAll(freshIcons, error) || !WriteStations(error)) {
        return false;
    }
    const QByteArray link =
        KmlDocument::NetworkLink(QUrl::fromLocalFile(StationsPath()), kRefreshSeconds);
    if (!KmlDocument::WriteFile(LinkPath(), link, error)) {
        return false;
    }
    // The writes just made count as the last write, so the first rewrite comes no sooner than one
    // interval from here.
    m_throttle.Written();
    m_running = true;
    return true;
}

void ExternalMap::Stop() {
    m_running = false;
    m_timer.stop();
}

void ExternalMap::MarkChanged() {
    if (!m_running) {
        return;
    }
    m_throttle.MarkChanged();
    // A running timer already has a write pending; restarting it on every change would keep
    // pushing that write back.
    if (!m_timer.isActive()) {
        Schedule();
    }
}

void ExternalMap::OnStationRemoved(int32_t id) {
    m_file.StationChanged(id);
    MarkChanged();
}

void ExternalMap::Schedule() {
    const int64_t wait = m_throttle.MsUntilDue();
    // A negative wait starts no timer. The cap keeps the int cast in range: a wait of 12000 ms
    // starts a 5000 ms timer, and OnTimer schedules again from there.
    if (wait >= 0) {
        m_timer.start(static_cast<int>(std::min<int64_t>(wait, kRewriteIntervalMs)));
    }
}

bool ExternalMap::RewriteIfDue() {
    if (!m_running || !m_throttle.IsDue()) {
        return false;
    }
    QString error;
    const bool written = WriteStations(&error);
    // Written is called even after a failure, and MarkChanged then keeps the change pending, so
    // the retry comes one interval later rather than at once.
    m_throttle.Written();
    if (!written) {
        // Try again after the interval; the operator hears of it once.
        m_throttle.MarkChanged();
        // m_failing limits the warning to once per run of failures: three failed rewrites and then
        // a success emit WriteFailed once and clear the flag.
        if (!m_failing) {
            m_failing = true;
            qCWarning(lcApp) << error;
            Q_EMIT WriteFailed(error);
        }
        return false;
    }
    m_failing = false;
    return true;
}

void ExternalMap::Flush() {
    if (m_running && m_throttle.HasChanges()) {
        QString error;
        if (WriteStations(&error)) {
            m_throttle.Written();
        } else {
            // Unlike RewriteIfDue, a failure here only logs, emits nothing and leaves the change
            // pending.
            qCWarning(lcApp) << error;
        }
    }
}

void ExternalMap::OnTimer() {
    RewriteIfDue();
    // Changes may still be pending, for example after a failed write marked them again, so the
    // timer is armed for the next attempt.
    if (m_running && m_throttle.HasChanges()) {
        Schedule();
    }
}

bool ExternalMap::WriteStations(QString* error) {
    return KmlDocument::WriteFile(StationsPath(), m_file.Build(), error);
}

}  // namespace vuzeve
