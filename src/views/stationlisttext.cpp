#include "views/stationlisttext.h"

#include <algorithm>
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
    // Rounded to hundredths of a minute before the degrees are split off, so 40.99999 shows
    // as 41 degrees 0.00 minutes, never as 40 degrees 60.00.
    const auto hundredths =
        static_cast<long long>(std::llround(std::fmin(std::fabs(value), 999.0) * 6000.0));
    const auto whole = static_cast<int>(hundredths / 6000);
    const double minutes = static_cast<double>(hundredths % 6000) / 100.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.3d%c%.2f'%c ", std::min(whole, 999), kDegreeSign, minutes,
                  hemisphere);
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
