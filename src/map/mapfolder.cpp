/*
 * Connects map files on disk to the map code. It builds the Load Map dialog's filters from
 * kLoadMapFilters and reads every calibration file of a folder into MapCandidate entries. It then
 * picks the best one's picture for a position through FindBestMap. SeedDefaultMap gives a home
 * folder a starting picture and a whole-world calibration, which ListMapCandidates then finds like
 * any other map. Paths pass between QString and std::string through QFile::encodeName and
 * QFile::decodeName.
 */
#include "map/mapfolder.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "base/binaryio.h"
#include "base/logging.h"
#include "map/calibrationfile.h"
#include "map/mapdetails.h"

namespace vuzeve {

namespace {

std::filesystem::path ToFsPath(const QString& path) {
    // Uses the same 8-bit encoding as the candidate paths stored by ListMapCandidates.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

QStringList LoadMapNameFilters() {
    QStringList filters;
    for (const MapFileFilter& filter : kLoadMapFilters) {
        QStringList patterns;
        for (const QString& pattern :
             QString::fromLatin1(filter.patterns).split(u';', Qt::SkipEmptyParts)) {
            patterns << pattern;
            // The upper-case form is added only when it differs, so "*.*" stays single while
            // "*.bmp" also gets "*.BMP".
            if (pattern != pattern.toUpper()) {
                patterns << pattern.toUpper();
            }
        }
        // For example, the JPEG entry becomes "JPEG Images (*.jpg) (*.jpg *.JPG)";
        // HideNameFilterDetails in ConfigureLoadMapDialog hides the trailing pattern part.
        filters << QString::fromLatin1(filter.label) + u" (" + patterns.join(u' ') + u')';
    }
    return filters;
}

void ConfigureLoadMapDialog(QFileDialog& dialog) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilters(LoadMapNameFilters());
    dialog.setDefaultSuffix(QString::fromLatin1(kLoadMapDefaultSuffix));
}

std::vector<MapCandidate> ListMapCandidates(const QString& mapsDir) {
    std::vector<MapCandidate> candidates;
    const QDir dir(mapsDir);
    // Name order sets the candidate order, which decides ties in FindBestMap, since the earlier
    // map wins on equal diagonals.
    const QStringList names = dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        if (!name.endsWith(QStringLiteral(".inf"), Qt::CaseInsensitive)) {
            continue;
        }
        const QString path = dir.filePath(name);
        std::string error;
        // A calibration file that fails to read is logged with its reason and left out, so one bad
        // file does not stop the scan of the rest.
        const auto file = CalibrationFile::Read(ToFsPath(path), &error);
        if (!file) {
            qCInfo(lcMap) << "skipping calibration" << path << QString::fromStdString(error);
            continue;
        }
        // The path is stored encoded so that FindBestMapPicture can decode it again to look for
        // the picture beside it.
        candidates.push_back(
            {QFile::encodeName(path).toStdString(), MapOverlay::FromCalibrationFile(*file)});
    }
    return candidates;
}

QString FindMapPicture(const QString& calibrationPath) {
    // Extensions are tried in this order, so a bmp wins over a gif or jpg with the same base name.
    for (const char* extension : {"bmp", "gif", "jpg"}) {
        const QString picture = SiblingFile(calibrationPath, QString::fromLatin1(extension));
        // Both an empty result and a file that cannot be read move on to the next extension.
        if (!picture.isEmpty() && QFileInfo(picture).isReadable()) {
            return picture;
        }
    }
    return {};
}

QString FindBestMapPicture(const QString& mapsDir, double latitude, double longitude) {
    const std::vector<MapCandidate> candidates = ListMapCandidates(mapsDir);
    const auto best = FindBestMap(candidates, latitude, longitude);
    // No candidate contains the position, or the folder has no readable calibration, so there is
    // no picture.
    if (!best) {
        return {};
    }
    return FindMapPicture(QFile::decodeName(QByteArray::fromStdString(candidates[*best].path)));
}

QString SeedDefaultMap(const QString& homeDir, const QString& sourcePicture) {
    QDir home(homeDir);
    if (!home.mkpath(QString::fromLatin1(kMapsFolder))) {
        qCWarning(lcMap) << "cannot create the maps folder in" << homeDir;
        return {};
    }
    const QDir maps(home.filePath(QString::fromLatin1(kMapsFolder)));
    const QString picture = maps.absoluteFilePath(QStringLiteral("earth.jpg"));
    // An existing earth.jpg is kept as it is, so a picture the operator put there survives later
    // calls.
    if (!QFileInfo::exists(picture)) {
        if (!QFileInfo::exists(sourcePicture)) {
            qCInfo(lcMap) << "no default map to seed:" << sourcePicture << "is missing";
            return {};
        }
        // Copied under another name first, so an interrupted copy never looks like a map.
        const QString partial = picture + QStringLiteral(".part");
        // A leftover partial file from an earlier failed attempt is removed first, because
        // QFile::copy fails when its target already exists.
        QFile::remove(partial);
        if (!QFile::copy(sourcePicture, partial) || !QFile::rename(partial, picture)) {
            QFile::remove(partial);
            qCWarning(lcMap) << "cannot copy the default map" << sourcePicture << "to" << picture;
            return {};
        }
        // The copy keeps the read-only mode of the system's file; the operator owns this one.
        QFile::setPermissions(picture, QFile::permissions(picture) | QFileDevice::WriteOwner);
    }
    const QString calibration = maps.absoluteFilePath(QStringLiteral("earth.inf"));
    if (!QFileInfo::exists(calibration)) {
        // The calibration spans latitudes 90 to -90 and longitudes -180 to 180, so it contains any
        // position. Find Best Map chooses it only when no map with a smaller diagonal contains the
        // position.
        const std::string text = CalibrationFile::Format({90.0, -180.0}, {-90.0, 180.0}, "World");
        std::string error;
        if (!WriteFileAtomically(ToFsPath(calibration),
                                 {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                 &error)) {
            // A failed calibration write is only logged; the picture path is still returned.
            qCWarning(lcMap) << "cannot write" << calibration << QString::fromStdString(error);
        }
    }
    return picture;
}

}  // namespace vuzeve
