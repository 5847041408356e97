/*
 * Maps an APRS symbol, a table identifier plus a code character, to a display name, an implied
 * station type and an index into the symbol image strip. Each table has a row of names and a row
 * of types with kRows entries, indexed by the code minus '!'. The type rows are built at compile
 * time from short code lists, and every code not listed stays at zero, which is kFixed. Each
 * lookup first rejects codes outside '!'..'~', then reads the primary row when the table
 * identifier is '/' and the alternate row for any other identifier.
 */
#include "aprs/symboltable.h"

#include <array>

namespace vuzeve {
namespace {

using NameRow = std::array<std::string_view, SymbolTable::kRows>;

// Entries run in code order from '!' to '~', and the comment on each one names its code, so
// position equals code minus '!': '>' (62) minus '!' (33) is 29, "Car". Too many entries fail to
// compile, but too few would leave empty views at the end without any error.
constexpr NameRow kPrimaryNames = {
    "Police,Sherif",                    // !
    "Undefined",                        // "
    "Digi",                             // #
    "Phone",                            // $
    "DxCluster",                        // %
    "HF Gateway",                       // &
    "Small Aircraft",                   // '
    "Mobile Satellite station",         // (
    "Undefined",                        // )
    "SnowMobile",                       // *
    "Red Cross",                        // +
    "Boy Scout",                        // ,
    "House QTH (VHF)",                  // -
    "X",                                // .
    "Dot",                              // /
    "Circle 0",                         // 0
    "Circle 1",                         // 1
    "Circle 2",                         // 2
    "Circle 3",                         // 3
    "Circle 4",                         // 4
    "Circle 5",                         // 5
    "Circle 6",                         // 6
    "Circle 7",                         // 7
    "Circle 8",                         // 8
    "Circle 9",                         // 9
    "Fire",                             // :
    "Campground",                       // ;
    "MotorCycle",                       // <
    "RailRoad Engine",                  // =
    "Car",                              // >
    "FileServer",                       // ?
    "Hurricane Future Prediction",      // @
    "Aid Station",                      // A
    "BBS",                              // B
    "Canoe",                            // C
    "Undefined",                        // D
    "Eyball",                           // E
    "Undefined",                        // F
    "Grid Square",                      // G
    "Hotel",                            // H
    "TCP/IP",                           // I
    "Undefined",                        // J
    "School",                           // K
    "Undefined",                        // L
    "MacAPRS",                          // M
    "NTS Station",                      // N
    "Balloon",                          // O
    "Police",                           // P
    "Undefined",                        // Q
    "Recreation Vehicle",               // R
    "Space Shuttle",                    // S
    "SSTV",                             // T
    "Bus",                              // U
    "ATV",                              // V
    "National Wether Service Station",  // W
    "Helicopter",                       // X
    "Yacht(sail boat)",                 // Y
    "WinAPRS",                          // Z
    "Jogger",                           // [
    "Triangle(DF)",                     // backslash
    "PBBS",                             // ]
    "Large Aircraft",                   // ^
    "Weather Station(Blue)",            // _
    "Dish Antenna",                     // grave accent
    "Ambulance",                        // a
    "Bicycle",                          // b
    "Undefined",                        // c
    "Dual Garage (Fire Deprt)",         // d
    "Horse",                            // e
    "Fire Truck",                       // f
    "Glider",                           // g
    "Hospital",                         // h
    "IOTA",                             // i
    "Jeep",                             // j
    "Truck",                            // k
    "Undefined",                        // l
    "Mic Repeater",                     // m
    "Node",                             // n
    "Emergency Operations Center",      // o
    "Rover(puppy dog)",                 // p
    "Grid Square above 128m",           // q
    "Antenna",                          // r
    "Ship(Power boat)",                 // s
    "Truck Stop",                       // t
    "Truck (18-wheeler)",               // u
    "Van",                              // v
    "Water Station",                    // w
    "X-APRS",                           // x
    "Yagi at QTH",                      // y
    "Undefined",                        // z
    "Undefined",                        // {
    "Undefined",                        // |
    "Undefined",                        // }
    "Undefined",                        // ~
};

// Used for every table identifier other than '/', so overlay characters also read their names from
// here. The same code order and the same count rule apply as in the primary row.
constexpr NameRow kAlternateNames = {
    "Emergency",                        // !
    "Undefined",                        // "
    "Digi(Overlay)",                    // #
    "Bank or ATM",                      // $
    "Undefined",                        // %
    "HF Gateway (Overlay)",             // &
    "Crash Site",                       // '
    "Cloudy",                           // (
    "Undefined",                        // )
    "Snow",                             // *
    "Church",                           // +
    "Girl Scout",                       // ,
    "House (HF)",                       // -
    "Unknown Position",                 // .
    "Undefined",                        // /
    "Circle (Overlay)",                 // 0
    "Undefined",                        // 1
    "Undefined",                        // 2
    "Undefined",                        // 3
    "Undefined",                        // 4
    "Undefined",                        // 5
    "Undefined",                        // 6
    "Undefined",                        // 7
    "Undefined",                        // 8
    "Gas Station",                      // 9
    "Hail",                             // :
    "Parc/Picnic Area",                 // ;
    "NWS Advisory",                     // <
    "Undefined",                        // =
    "Car(Overlay)",                     // >
    "Inform Kiosk",                     // ?
    "Hurricane/Tropical Storm",         // @
    "Box (Overlay)",                    // A
    "Blowing Snow",                     // B
    "Coastguard",                       // C
    "Drizzle",                          // D
    "Smoke",                            // E
    "Freezing Rain",                    // F
    "Snow Shower",                      // G
    "Haze",                             // H
    "Rain Shower",                      // I
    "Lightning",                        // J
    "Kenwood",                          // K
    "Lighthouse",                       // L
    "Undefined",                        // M
    "Navigation Buoy",                  // N
    "Undefined",                        // O
    "Parking",                          // P
    "Earthquake",                       // Q
    "Restaurant",                       // R
    "Satellite/PACsat",                 // S
    "Thunderstorm",                     // T
    "Sunny",                            // U
    "VORTAC",                           // V
    "NWS site(Overlay)",                // W
    "Pharmacy Rx",                      // X
    "Undefined",                        // Y
    "Undefined",                        // Z
    "Wall Cloud",                       // [
    "Undefined",                        // backslash
    "Undefined",                        // ]
    "Aircraft(Overlay)",                // ^
    "WX stn with Digi(Overlay)",        // _
    "Rain",                             // grave accent
    "A=ARRL,R=RACES etc(Overlay)",      // a
    "Blowing dust/Sand",                // b
    "Civil Defence(Races)(Overlay)",    // c
    "DX spot(Callsign prefix)",         // d
    "Sleet",                            // e
    "Funnel Cloud",                     // f
    "Gale Flags",                       // g
    "Ham Store",                        // h
    "Indoor digi(Overlay)",             // i
    "Work Zone",                        // j
    "Undefined",                        // k
    "Area Symbols",                     // l
    "Value Signpost (3-char Display)",  // m
    "Triangle (Overlay)",               // n
    "Small Circle",                     // o
    "Partly Cloud",                     // p
    "Undefined",                        // q
    "Restrooms",                        // r
    "Ship/Boat(Overlay)",               // s
    "Tornado",                          // t
    "Truck(Overlay)",                   // u
    "Van(Overlay)",                     // v
    "Flooding",                         // w
    "Undefined",                        // x
    "Undefined",                        // y
    "Undefined",                        // z
    "Fog",                              // {
    "Undefined",                        // |
    "Undefined",                        // }
    "Undefined",                        // ~
};

using TypeRow = std::array<int8_t, SymbolTable::kRows>;

// One station type and all the codes that carry it within one table.
struct TypedCodes {
    StationType type;
    std::string_view codes;
};

// Every symbol is Fixed unless listed here.
template <size_t N>
constexpr TypeRow BuildTypes(const std::array<TypedCodes, N>& lists) {
    // Value-initialising zeroes every entry, and kFixed is 0, so each code missing from the lists
    // reads as Fixed.
    TypeRow row{};
    for (const TypedCodes& list : lists) {
        // A code listed under two types takes the type of the later list, because its entry is
        // simply overwritten.
        for (char code : list.codes) {
            // The subtraction turns a code into its row, so every listed code must lie within
            // '!'..'~'; for example 'I' (73) minus 33 gives row 40.
            row[static_cast<size_t>(code - SymbolTable::kFirstCode)] =
                static_cast<int8_t>(list.type);
        }
    }
    // Returned by value and used as a constant initialiser, so the whole row is fixed when the
    // program is compiled.
    return row;
}

// For example, 'k' becomes kMobile and 'I' becomes kTcpip, while '-' is not listed and so stays
// Fixed.
constexpr TypeRow kPrimaryTypes = BuildTypes(std::array<TypedCodes, 4>{{
    {kDigi, "#n"},
    {kMobile, "'(*<=>CORSUXY[^abefjkpsuv"},
    {kWeather, "@W_g"},
    {kTcpip, "I"},
}});

// Separate from the primary lists because the same code can mean something else here: 'I' is
// Weather in this table but TCP/IP in the primary one, and '#' and 'i' mark digipeaters.
constexpr TypeRow kAlternateTypes = BuildTypes(std::array<TypedCodes, 3>{{
    {kDigi, "#i"},
    {kMobile, ">S^suv"},
    {kWeather, "(*:@BDEFGHIJTU[_`befgptw{"},
}});

// The bounds are inclusive, so space (32), DEL (127) and any negative value fall outside.
bool InRange(int code) {
    return code >= SymbolTable::kFirstCode && code <= SymbolTable::kLastCode;
}

// Only meaningful after InRange has passed: '!' gives 0 and '~' gives 93.
size_t Row(int code) {
    return static_cast<size_t>(code - SymbolTable::kFirstCode);
}

}  // namespace

// Takes an int, not the enum, so a stored 32-bit value outside the enum's range still maps to text
// and gets "Unknown".
const char* StationTypeText(int type) {
    switch (type) {
        case kFixed:
            return "Fixed";
        case kMobile:
            return "Mobile";
        case kWeather:
            return "Weather";
        case kDigi:
            return "Digi";
        case kTcpip:
            return "TCPIP";
        case kObject:
            return "Object";
        default:
            return "Unknown";
    }
}

// Only the code is checked; the table identifier is never validated, so any character other than
// '/' selects the alternate row. For example, Name('/', '>') gives "Car" and Name('\\', '>') gives
// "Car(Overlay)".
std::string_view SymbolTable::Name(int tableChar, int code) {
    if (!InRange(code)) {
        // An empty view marks an out-of-range code, which callers can tell apart from a listed
        // name such as "Undefined".
        return {};
    }
    return IsPrimary(tableChar) ? kPrimaryNames[Row(code)] : kAlternateNames[Row(code)];
}

// The int8_t entry is widened to int, so -1 stays distinct from kFixed (0). For example, Type('/',
// 'Y') gives 1 (Mobile), but Type('\\', 'Y') gives 0, because 'Y' is not listed for the alternate
// table.
int SymbolTable::Type(int tableChar, int code) {
    if (!InRange(code)) {
        return -1;
    }
    return IsPrimary(tableChar) ? kPrimaryTypes[Row(code)] : kAlternateTypes[Row(code)];
}

// The two tables share one strip: primary images come first and alternate images follow, shifted
// by kRows.
int SymbolTable::ImageIndex(int tableChar, int code) {
    if (!InRange(code)) {
        return -1;
    }
    // For example, alternate '!' gives 0 + 94 = 94, primary '~' gives 93, and alternate '~' gives
    // 187.
    return static_cast<int>(Row(code)) + (IsPrimary(tableChar) ? 0 : kRows);
}

}  // namespace vuzeve
