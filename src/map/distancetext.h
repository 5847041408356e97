#pragma once

#include <string>

#include "map/mapgeometry.h"

namespace vuzeve {

// The distance tool's tip between two positions: great-circle distance and the bearing from
// `from` toward `to`, truncated to whole degrees: "Distance:%.2fKm\r\nAzimuth:%d".
std::string FormatDistanceTip(GeoPoint from, GeoPoint to);
// The same on one line for the status bar: "Distance:%.2fKm Azimuth:%d".
std::string FormatDistancePane(GeoPoint from, GeoPoint to);

}  // namespace vuzeve
