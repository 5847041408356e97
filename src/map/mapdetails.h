#pragma once

#include <QSize>
#include <QString>

#include "map/mapoverlay.h"

namespace vuzeve {

class MapPicture;

// What the operator is told when a map picture cannot be read or decoded.
inline constexpr char kCannotProcessFile[] = "Cannot Process File!";

// A map picture's calibration as found beside it.
struct MapDetails {
    QString picturePath;
    // The tab text: line 3 of the calibration file, or the picture's base name.
    QString title;
    // Empty (all zero) for a picture without calibration: no station lies on it.
    MapOverlay overlay;
    // The calibration file ("inf" or "tfw") it came from; empty when there is none.
    QString calibrationPath;
    // Why no calibration could be used, for the log.
    QString calibrationError;

    bool IsCalibrated() const { return !calibrationPath.isEmpty(); }
};

// The file beside `path` with the same base name and another extension, found regardless of
// letter case (maps are often copied from systems that ignore it); empty when there is none.
QString SiblingFile(const QString& path, const QString& extension);

// Reads the calibration beside a picture: its "inf" calibration file, or when that is missing
// or unusable its "tfw" world file spread over the picture's natural size.
MapDetails ReadMapCalibration(const QString& picturePath, QSize naturalSize);

// Loads a map: the picture into `picture`, then its calibration into `details`. Returns an
// empty text on success, or kCannotProcessFile when the picture cannot be read or decoded; then
// `picture` and `details` are left as they were.
QString LoadMapDetails(const QString& path, MapPicture& picture, MapDetails& details);

}  // namespace vuzeve
