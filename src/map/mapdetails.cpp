/*
 * Finds and reads the calibration beside a map picture. LoadMapDetails loads the picture first
 * and, only if that works, passes its natural size to ReadMapCalibration. That function tries the
 * "inf" file, then the "tfw" world file, each located by SiblingFile. The first usable one fills
 * the overlay and calibrationPath; otherwise the reasons are joined into calibrationError and
 * logged.
 */
#include "map/mapdetails.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "base/logging.h"
#include "map/calibrationfile.h"
#include "map/mappicture.h"
#include "map/worldfile.h"

namespace vuzeve {

namespace {

std::filesystem::path ToFsPath(const QString& path) {
    // QFile::encodeName gives the file system's own byte encoding of the name.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Titles are written by hand on any system: UTF-8 when they are, else Latin-1.
QString DecodeTitle(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString title = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // A single invalid UTF-8 sequence makes the whole title read as Latin-1, where every byte is
    // one character.
    if (utf8.hasError()) {
        title = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    return title.trimmed();
}

}  // namespace

QString SiblingFile(const QString& path, const QString& extension) {
    const QFileInfo info(path);
    const QString wanted = info.completeBaseName() + u'.' + extension;
    const QDir dir = info.absoluteDir();
    // An exact match is tried first; the case-insensitive scan goes in name order, so among names
    // that differ only in case the first in that order wins.
    if (QFileInfo::exists(dir.filePath(wanted))) {
        return dir.filePath(wanted);
    }
    // Compared by hand: a name filter would take "[" or "*" in a file name as a pattern.
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
            return dir.filePath(name);
        }
    }
    return {};
}

MapDetails ReadMapCalibration(const QString& picturePath, QSize naturalSize) {
    MapDetails details;
    details.picturePath = picturePath;
    details.title = QFileInfo(picturePath).completeBaseName();

    QStringList reasons;
    const QString infPath = SiblingFile(picturePath, QStringLiteral("inf"));
    if (!infPath.isEmpty()) {
        std::string error;
        if (const auto file = CalibrationFile::Read(ToFsPath(infPath), &error)) {
            details.overlay = MapOverlay::FromCalibrationFile(*file);
            // Only the "inf" file supplies a title; a world file keeps the picture's base name.
            details.title = DecodeTitle(file->title);
            details.calibrationPath = infPath;
            return details;
        }
        reasons << infPath + u": " + QString::fromStdString(error);
    }
    const QString tfwPath = SiblingFile(picturePath, QStringLiteral("tfw"));
    if (!tfwPath.isEmpty()) {
        std::string error;
        // A world file is spread over the picture's pixels, so without a size it cannot be used
        // and the reason is recorded instead.
        if (naturalSize.isEmpty()) {
            error = "the picture has no size";
        } else if (const auto file = WorldFile::Read(ToFsPath(tfwPath), &error)) {
            details.overlay =
                MapOverlay::FromWorldFile(*file, {naturalSize.width(), naturalSize.height()});
            details.calibrationPath = tfwPath;
            return details;
        }
        reasons << tfwPath + u": " + QString::fromStdString(error);
    }
    details.calibrationError = reasons.isEmpty()
                                   ? QStringLiteral("no calibration file beside the picture")
                                   : reasons.join(QStringLiteral("; "));
    qCInfo(lcMap) << "map without calibration" << picturePath << details.calibrationError;
    return details;
}

QString LoadMapDetails(const QString& path, MapPicture& picture, MapDetails& details) {
    if (!picture.Load(path)) {
        return QString::fromLatin1(kCannotProcessFile);
    }
    details = ReadMapCalibration(path, picture.NaturalSize());
    return {};
}

}  // namespace vuzeve
