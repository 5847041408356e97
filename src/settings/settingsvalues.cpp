/*
 * Converts settings between their stored text and the values the program uses. Port selections are
 * stored as decimal indices each followed by a comma. The symbol choices are built once from the
 * symbol table's named entries, and PHG values are stored as a rounded square-root code. Unit
 * tables pair a label with a numeric code. The own position goes to the profile both as
 * six-decimal text and in packet style.
 */
#include "settings/settingsvalues.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "aprs/coordinates.h"
#include "aprs/decimaltext.h"
#include "aprs/symboltable.h"
#include "base/profile.h"

namespace vuzeve::settings {

// Every index below `count`, each followed by a comma: 3 gives "0,1,2," and 0 gives an empty
// string.
std::string AllPortsText(size_t count) {
    std::string text;
    for (size_t port = 0; port < count; ++port) {
        text += std::to_string(port) + ',';
    }
    return text;
}

// Splits on commas, skips empty fields and keeps the leading integer of each field only when it is
// at least 0 and below `count`. The result is sorted and each port appears once: "2,,0,2,9," with
// count 3 gives {0, 2}.
std::vector<size_t> SelectedPorts(std::string_view text, size_t count) {
    std::vector<size_t> ports;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(',', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > pos) {
            const int32_t port = ReadLeadingInt(text.substr(pos, end - pos));
            if (port >= 0 && static_cast<size_t>(port) < count) {
                ports.push_back(static_cast<size_t>(port));
            }
        }
        // Stepping past the last comma makes pos exceed the size and ends the loop, so a trailing
        // comma is harmless.
        pos = end + 1;
    }
    std::sort(ports.begin(), ports.end());
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}

// Taken by value so the sort leaves the caller's vector alone; duplicates are written as given.
std::string PortsText(std::vector<size_t> selected) {
    std::sort(selected.begin(), selected.end());
    std::string text;
    for (const size_t port : selected) {
        text += std::to_string(port) + ',';
    }
    return text;
}

const std::vector<SymbolItem>& SymbolChoiceItems() {
    // Built on the first call and kept for the program's life. Table 0 uses '/' and table 1 uses
    // '\\', and entries named "Undefined" are left out.
    static const std::vector<SymbolItem> items = [] {
        std::vector<SymbolItem> out;
        for (int table = 0; table < 2; ++table) {
            const int tableChar = table == 0 ? '/' : '\\';
            for (int index = 0; index < kSymbolsPerTable; ++index) {
                const std::string_view name =
                    SymbolTable::Name(tableChar, SymbolTable::kFirstCode + index);
                if (name != "Undefined") {
                    out.push_back({SymbolItemValue(table, index), name});
                }
            }
        }
        return out;
    }();
    return items;
}

int PhgCode(double entered) {
    // Written as !(entered > 0) so NaN, zero and negatives all give 0.
    if (!(entered > 0.0)) {
        return 0;
    }
    // Rounded square root, capped before the cast so huge inputs cannot overflow int: 50 gives √50
    // + 0.5 ≈ 7.57, so 7, which PhgShown turns back into 49.
    return static_cast<int>(std::min(std::sqrt(entered) + 0.5, 2147483647.0));
}

long long PhgShown(int code) {
    // Widened first, so squaring a large code cannot overflow int.
    return static_cast<long long>(code) * code;
}

namespace {

// Each entry is a label and its unit code. The length codes run 5 to 7 for metric and 8 to 10 for
// imperial, the ranges DistanceUnitWord groups.
constexpr UnitChoice kSpeed[] = {{"Km/H", 2}, {"Miles/H", 3}, {"Knots", 4}};
constexpr UnitChoice kLength[] = {{"cm", 5},     {"meters", 6}, {"Kmeters", 7},
                                  {"inches", 8}, {"feet", 9},   {"Miles", 10}};
constexpr UnitChoice kTemperature[] = {{"Celsius", 0}, {"Fahrenheit", 1}};
constexpr UnitChoice kAltitude[] = {{"Feet", 9}, {"meters", 6}};
constexpr UnitChoice kCoordinates[] = {
    {"APRS Format", 11}, {"Decimal Format", 12}, {"Traditional Format", 13}};
constexpr UnitChoice kRain[] = {{"100/inch", 17}, {"mm", 16}};

}  // namespace

std::span<const UnitChoice> SpeedUnits() {
    return kSpeed;
}
std::span<const UnitChoice> LengthUnits() {
    return kLength;
}
std::span<const UnitChoice> TemperatureUnits() {
    return kTemperature;
}
std::span<const UnitChoice> AltitudeUnits() {
    return kAltitude;
}
std::span<const UnitChoice> CoordinateFormats() {
    return kCoordinates;
}
std::span<const UnitChoice> RainUnits() {
    return kRain;
}

// Any code outside 5 to 10 gives an empty word.
const char* DistanceUnitWord(int distanceCode) {
    if (distanceCode >= 5 && distanceCode <= 7) {
        return "Km";
    }
    if (distanceCode >= 8 && distanceCode <= 10) {
        return "Miles";
    }
    return "";
}

namespace {

// "%lf" without the locale: six decimals and a point, whatever the operator's language.
std::string SixDecimals(double value) {
    // 400 characters hold any finite double in fixed notation with six decimals (at most 309
    // integer digits). Non-finite input is written as 0.000000.
    char text[400];
    const auto [end, error] = std::to_chars(
        text, text + sizeof text, std::isfinite(value) ? value : 0.0, std::chars_format::fixed, 6);
    return error == std::errc() ? std::string(text, end) : std::string("0.000000");
}

}  // namespace

// Writes both forms of the same position, the decimal text and the packet-style strings, so
// readers of either key agree.
void StoreOwnPosition(Profile& profile, double latitude, double longitude) {
    profile.WriteText("SETTINGS", "LATITUDE", SixDecimals(latitude));
    profile.WriteText("SETTINGS", "LONGITUDE", SixDecimals(longitude));
    profile.WriteText("SETTINGS", "POSLATITUDE", FormatLatitude(latitude, kStylePacket));
    profile.WriteText("SETTINGS", "POSLONGITUDE", FormatLongitude(longitude, kStylePacket));
}

// from_chars accepts neither leading whitespace nor '+', so these are stripped first. Text after
// the number is ignored and failure or infinity gives 0: " +12.5N" reads 12.5.
double ReadDegrees(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

}  // namespace vuzeve::settings
