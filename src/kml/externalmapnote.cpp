/*
 * Builds the lines of the note that the external map shows for one station, working from the
 * station record. The symbol name and both heard times come first. Speed, course, beacon and
 * status follow only when present, and the four PHG lines only when a power is set. Numbers are
 * formatted by hand with to_string and to_chars rather than printf.
 */
#include "kml/externalmapnote.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "aprs/station.h"
#include "aprs/symboltable.h"

namespace vuzeve {

namespace {

// A whole number of knots; whatever a frame made of the speed, the cast stays defined.
int WholeSpeed(double knots) {
    // NaN and infinities give 0. Clamping before lround keeps the cast to int defined: 12.5 knots
    // gives 13, and 1e12 knots gives 2147483647.
    if (!std::isfinite(knots)) {
        return 0;
    }
    constexpr double kLimit = std::numeric_limits<int>::max();
    return static_cast<int>(std::lround(std::clamp(knots, -kLimit, kLimit)));
}

// At least two digits, as "%.2d" writes them.
void AppendTwoDigits(std::string& out, int value) {
    // Only 0 to 9 get a leading zero: 7 gives "07", 123 gives "123", and -3 gives "-3".
    if (value >= 0 && value < 10) {
        out += '0';
    }
    out += std::to_string(value);
}

std::string Time(const char* label, const SystemTime& t) {
    // For example, hour 9, minute 5 and second 30 with "First Heard:" give "First Heard:09:05:30".
    std::string line = label;
    AppendTwoDigits(line, t.hour);
    line += ':';
    AppendTwoDigits(line, t.minute);
    line += ':';
    AppendTwoDigits(line, t.second);
    return line;
}

// "%lf": six decimals.
std::string Fixed(double value) {
    // 309 digits, a sign, the point and six decimals fit in 400 characters; if to_chars still
    // fails, the result is an empty string.
    char text[400];  // the largest double has 309 digits before the point
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, result.ec == std::errc() ? result.ptr : text);
}

}  // namespace

std::vector<std::string> ExternalMapNoteLines(const Station& station) {
    std::vector<std::string> lines;
    lines.reserve(10);
    lines.emplace_back(SymbolTable::Name(station.symbolTable, station.symbolCode));
    lines.push_back(Time("First Heard:", station.firstHeard));
    lines.push_back(Time("Last Heard:", station.lastHeard));
    // The test is on the raw double, so a speed of 0.3 knots still adds the line "Speed:0".
    if (station.speed != 0.0) {
        lines.push_back("Speed:" + std::to_string(WholeSpeed(station.speed)));
    }
    // A course of exactly 0 is treated as absent and gives no line.
    if (station.course != 0) {
        lines.push_back("Course:" + std::to_string(station.course));
    }
    if (!station.beacon.empty()) {
        lines.push_back("Beacon : " + station.beacon);
    }
    if (!station.status.empty()) {
        lines.push_back("Status : " + station.status);
    }
    // The four PHG lines come together, keyed only on power; a range of 10.0 gives "Range
    // :10.000000miles".
    if (station.phg.power > 0) {
        lines.push_back("Power :" + std::to_string(station.phg.power) + "W");
        lines.push_back("Height :" + std::to_string(station.phg.height) + "f");
        lines.push_back("Gain :" + std::to_string(station.phg.gain) + "db");
        lines.push_back("Range :" + Fixed(station.phg.range) + "miles");
    }
    return lines;
}

}  // namespace vuzeve
