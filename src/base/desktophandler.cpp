#include "base/desktophandler.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

#include "base/logging.h"

namespace vuzeve {

namespace {

// The desktop opener itself starts even when no program handles the type, and then fails
// where nobody sees it: ask the desktop's registry first. Unknown (no registry tool) = yes.
bool DesktopNamesAHandler(const QString& path) {
    const QString type =
        QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted(2000)) {
        return true;
    }
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    const bool named = !query.readAllStandardOutput().trimmed().isEmpty();
    qCInfo(lcApp) << "desktop handler for" << type << (named ? "found" : "missing");
    return named;
}

}  // namespace

bool OpenWithDesktopHandler(const QString& path) {
    if (!DesktopNamesAHandler(path)) {
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace vuzeve
