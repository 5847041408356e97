#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vuzeve {

class Profile;

// What the settings pages show and what they store: the conversions between the two, kept
// apart from the widgets so that every rule is checked without a window.
namespace settings {

// Transmit ports ("RADIOPORTSTX"): each 0-based port number followed by ",".
// Every port of a table of `count` ports: what the pages assume when nothing is stored.
std::string AllPortsText(size_t count);
// The ports a stored text selects: each piece read as a decimal number; pieces naming no
// port of the table are left out. Ascending, without repeats.
std::vector<size_t> SelectedPorts(std::string_view text, size_t count);
// The text of the selected ports, ascending; empty when none is selected.
std::string PortsText(std::vector<size_t> selected);

// Symbol choices: the item value is the symbol's index 0..93, plus 94 in the alternate table.
inline constexpr int kSymbolsPerTable = 94;
struct SymbolItem {
    int value = 0;
    std::string_view name;
};
// Every symbol of the primary table whose name is not "Undefined", then those of the
// alternate table.
const std::vector<SymbolItem>& SymbolChoiceItems();
inline int SymbolItemValue(int table, int index) {
    return index + kSymbolsPerTable * (table != 0 ? 1 : 0);
}
struct SymbolSetting {
    int table = 0;  // 0 primary, 1 alternate
    int index = 0;
};
inline SymbolSetting SymbolFromItemValue(int value) {
    return value >= kSymbolsPerTable ? SymbolSetting{1, value - kSymbolsPerTable}
                                     : SymbolSetting{0, value};
}

// PHG power and height are stored as codes: the rounded square root of the entered value.
// A negative entry has no root and stores 0.
int PhgCode(double entered);
// What the page shows for a stored code: its square.
long long PhgShown(int code);

// The unit choices: a label and the unit code it stores.
struct UnitChoice {
    const char* label;
    int code;
};
std::span<const UnitChoice> SpeedUnits();
std::span<const UnitChoice> LengthUnits();
std::span<const UnitChoice> TemperatureUnits();
std::span<const UnitChoice> AltitudeUnits();
std::span<const UnitChoice> CoordinateFormats();
std::span<const UnitChoice> RainUnits();
// The word after the GPS beacon distance: "Km" for the metric distance codes (5-7), "Miles"
// for the others (8-10); empty for a code that is no distance.
const char* DistanceUnitWord(int distanceCode);

// The own position from the station page: "LATITUDE"/"LONGITUDE" as decimal degrees ("%lf")
// and "POSLATITUDE"/"POSLONGITUDE" in the form sent on the air.
void StoreOwnPosition(Profile& profile, double latitude, double longitude);
// The decimal degrees of a stored "LATITUDE"/"LONGITUDE" text; 0 when it is no number.
double ReadDegrees(std::string_view text);

}  // namespace settings
}  // namespace vuzeve
