/*
 * Pure helpers that turn a station's stored values into the texts of the detail dialogs, and that
 * choose the dialog kind from the station type. The unit conversions come from the units header.
 */
#include "views/stationdetailtext.h"

#include <algorithm>
#include <cstdio>

#include "aprs/coordinates.h"
#include "aprs/heardpathhistory.h"
#include "aprs/symboltable.h"
#include "aprs/units.h"

namespace vuzeve {

DetailDialogKind DetailDialogFor(int stationType) {
    switch (stationType) {
        case kMobile:
            return DetailDialogKind::kMobile;
        case kWeather:
            return DetailDialogKind::kWeather;
        default:
            // Any type other than mobile or weather, unknown ones included, opens the static
            // dialog.
            return DetailDialogKind::kStatic;
    }
}

std::string CourseText(int course) {
    // A negative course is clamped to 0 before formatting.
    return std::to_string(std::max(course, 0)) + kDegreeSign;
}

std::string DetailSpeedText(double knots, int speedFormat) {
    const char* unit = " Kn";
    if (speedFormat == kUnitKmh) {
        unit = " Km/h";
    } else if (speedFormat == kUnitMph) {
        unit = " Mi/h";
    }
    char text[64];
    // snprintf cuts the text at 63 characters instead of writing past the buffer.
    std::snprintf(text, sizeof text, "%.2f%s", SpeedForDisplay(knots, speedFormat), unit);
    return text;
}

std::string DetailHeightText(int feet, int altitudeFormat) {
    switch (altitudeFormat) {
        case kUnitMeters:
            return std::to_string(AltitudeForDisplay(feet, kUnitMeters)) + " meters";
        case kUnitFeet:
            return std::to_string(feet) + " ft";
        default:
            return {};
    }
}

std::vector<std::string> HeardPathLines(const HeardPathHistory& paths) {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < HeardPathHistory::kEntries; ++i) {
        const std::string_view header = paths.Header(i);
        // The list stops at the first empty header, so entries after a gap are never listed.
        if (header.empty()) {
            break;
        }
        lines.emplace_back(header);
    }
    return lines;
}

}  // namespace vuzeve
