// The document's side of the external map: the commands, the feed from the frame dispatch,
// and resuming the mirror at start-up.
#include <QMessageBox>
#include <QStatusBar>

#include "app/mainframe.h"
#include "app/vuzevedoc.h"
#include "base/desktophandler.h"
#include "kml/externalmap.h"

namespace vuzeve {

namespace {
constexpr std::string_view kStatusSection = "STATUS";
constexpr std::string_view kRunningKey = "EXTERNALMAP";
}  // namespace

void CVuzeveDoc::StartMapPoint() {
    // Choosing the command again starts afresh: new pictures, new files, the program opened.
    m_bMapPointRunning = false;
    CreateMapPoint();
    QString error;
    if (!m_pMapPoint->Start(true, &error)) {
        ShowMessageBox(QMessageBox::Critical, QStringLiteral("Error"), error);
        return;
    }
    m_bMapPointRunning = true;
    m_profile.WriteInt(kStatusSection, kRunningKey, 1);
    const QString link = m_pMapPoint->LinkPath();
    const bool opened = m_openWithDesktop ? m_openWithDesktop(link) : OpenWithDesktopHandler(link);
    // Without a globe program the file is kept up to date all the same.
    ShowStatusNote(opened ? QStringLiteral("External map: %1").arg(link)
                          : QStringLiteral("No program is installed to open %1; it is kept up "
                                           "to date for you to open by hand")
                                .arg(link));
}

void CVuzeveDoc::CreateMapPoint() {
    if (!m_pMapPoint) {
        m_pMapPoint = std::make_unique<ExternalMap>(*m_stations, m_clock,
                                                    QString::fromStdString(m_dataFolder.string()));
        connect(m_pMapPoint.get(), &ExternalMap::WriteFailed, this, &CVuzeveDoc::ShowStatusNote);
    }
}

void CVuzeveDoc::StopMapPoint() {
    if (m_pMapPoint) {
        m_pMapPoint->Stop();
    }
    m_bMapPointRunning = false;
    m_profile.WriteInt(kStatusSection, kRunningKey, 0);
    ShowStatusNote(QStringLiteral("External map stopped"));
}

void CVuzeveDoc::ResumeMapPoint() {
    if (m_profile.ReadInt(kStatusSection, kRunningKey, 0) == 0) {
        return;
    }
    // The globe program is still reading the files: they are brought up to date, it is not
    // opened again.
    CreateMapPoint();
    QString error;
    if (!m_pMapPoint->Start(false, &error)) {
        ShowStatusNote(error);
        return;
    }
    m_bMapPointRunning = true;
}

void CVuzeveDoc::FeedMapPoint(const Station& station) {
    Q_UNUSED(station);  // the whole database is written: marking the change is enough
    if (m_bMapPointRunning) {
        m_pMapPoint->MarkChanged();
    }
}

void CVuzeveDoc::ShowStatusNote(const QString& text) {
    if (m_frame) {
        m_frame->statusBar()->showMessage(text);
    }
}

}  // namespace vuzeve
