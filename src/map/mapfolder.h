#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "map/mapfinder.h"

class QFileDialog;

namespace vuzeve {

// The folder of maps below the home folder.
inline constexpr char kMapsFolder[] = "Maps";
// The picture every new home folder starts with: a whole-globe plate carrée of 2048 x 1024
// pixels shipped by Debian (NASA imagery, not copyrighted).
inline constexpr char kDefaultMapSource[] = "/usr/share/xplanet/images/earth.jpg";

// One choice of the "Load Map..." dialog: its label and its patterns.
struct MapFileFilter {
    const char* label;
    const char* patterns;
};
inline constexpr MapFileFilter kLoadMapFilters[] = {
    {"Picture Files (*.bmp,*.jpg,*.gif)", "*.bmp;*.jpg;*.gif"},
    {"Windows BMP (*.bmp)", "*.bmp"},
    {"Gif Images (*.gif)", "*.gif"},
    {"JPEG Images (*.jpg)", "*.jpg"},
    {"All Files (*.*)", "*.*"},
};
inline constexpr char kLoadMapDefaultSuffix[] = "bmp";

// The filters in Qt's form: each label followed by its patterns (upper case too, as Linux
// names are case-sensitive), for a dialog that hides the pattern part.
QStringList LoadMapNameFilters();
// Sets up an open-file dialog for "Load Map...": an existing file, the filters above.
void ConfigureLoadMapDialog(QFileDialog& dialog);

// The calibrated maps of a folder: every calibration file ("inf", any case) that reads, in
// name order. Unreadable ones are skipped with a log line.
std::vector<MapCandidate> ListMapCandidates(const QString& mapsDir);
// The picture beside a calibration file: same folder and base name with the extension "bmp",
// else "gif", else "jpg" (any case); empty when none can be read.
QString FindMapPicture(const QString& calibrationPath);
// "Find Best Map": the picture of the most detailed map in `mapsDir` that contains the
// position, or empty when there is none.
QString FindBestMapPicture(const QString& mapsDir, double latitude, double longitude);

// Gives a home folder its first map: copies `sourcePicture` to "Maps/earth.jpg" unless that is
// there, and writes the whole-world calibration "Maps/earth.inf" unless that is there (an edited
// one is kept). Returns the map's path, or an empty text when there is no picture to seed.
QString SeedDefaultMap(const QString& homeDir,
                       const QString& sourcePicture = QString::fromLatin1(kDefaultMapSource));

}  // namespace vuzeve
