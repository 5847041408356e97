#include "views/stationlisttext.h"

#include <cmath>
#include <cstdio>

#include "aprs/coordinates.h"

namespace vuzeve {

namespace {

std::string FormatListAngle(double value, char positive, char negative) {
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    const char hemisphere = value >= 0.0 ? positive : negative;
    const double magnitude = std::fabs(value);
    const double whole = std::floor(magnitude);
    const double minutes = (magnitude - whole) * 60.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.3d%c%.2f'%c ", static_cast<int>(std::fmin(whole, 999.0)),
                  kDegreeSign, minutes, hemisphere);
    return text;
}

}  // namespace

std::string FormatListLatitude(double latitude) {
    return FormatListAngle(latitude, 'N', 'S');
}

std::string FormatListLongitude(double longitude) {
    return FormatListAngle(longitude, 'E', 'W');
}

}  // namespace vuzeve
