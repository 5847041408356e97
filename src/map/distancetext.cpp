/*
 * Builds the distance tool's text from two positions, with one formatter for both the tip and the
 * status bar that differ only in the separator.
 */
#include "map/distancetext.h"

#include <cmath>
#include <cstdio>

#include "aprs/coordinates.h"

namespace vuzeve {

namespace {

std::string Format(GeoPoint from, GeoPoint to, const char* separator) {
    double km = DistanceKm(from.latitude, from.longitude, to.latitude, to.longitude);
    const double azimuth = Azimuth(from.latitude, from.longitude, to.latitude, to.longitude);
    // A distance or azimuth that is not finite prints as 0, so the text never shows "nan" or
    // "inf".
    if (!std::isfinite(km)) {
        km = 0.0;
    }
    // The cast truncates toward zero: 359.9 degrees shows as 359.
    const int degrees = std::isfinite(azimuth) ? static_cast<int>(azimuth) : 0;
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "Distance:%.2fKm%sAzimuth:%d", km, separator, degrees);
    return buffer;
}

}  // namespace

std::string FormatDistanceTip(GeoPoint from, GeoPoint to) {
    return Format(from, to, "\r\n");
}

std::string FormatDistancePane(GeoPoint from, GeoPoint to) {
    return Format(from, to, " ");
}

}  // namespace vuzeve
