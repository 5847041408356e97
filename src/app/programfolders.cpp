/*
 * Finds installed data by joining the executable's folder with a build-time relative path and
 * normalising it, so a moved installation still resolves.
 */
#include "app/programfolders.h"

#include <QCoreApplication>
#include <QDir>

namespace vuzeve {

QString ProgramDataFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                           QStringLiteral(VUZEVE_DATA_FROM_BIN));
}

QString ProgramDataFile(const QString& relative) {
    return ProgramDataFolder() + u'/' + relative;
}

}  // namespace vuzeve
