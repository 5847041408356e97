#pragma once

#include <cstdint>
#include <string_view>

namespace vuzeve {

// Kinds of station; the 32-bit value is stored in Stations.dat.
enum StationType : int32_t {
    kFixed = 0,
    kMobile = 1,
    kWeather = 2,
    kDigi = 3,
    kTcpip = 4,
    kObject = 5,
};

// "Fixed", "Mobile", "Weather", "Digi", "TCPIP", "Object", or "Unknown" for other values.
const char* StationTypeText(int type);

// The two APRS symbol tables: '/' selects the primary table, any other identifier the
// alternate one. Rows run over the symbol codes '!'..'~'.
class SymbolTable {
public:
    static constexpr int kFirstCode = '!';
    static constexpr int kLastCode = '~';
    static constexpr int kRows = kLastCode - kFirstCode + 1;  // 94 per table

    // The symbol's name; empty for a code outside '!'..'~'.
    static std::string_view Name(int tableChar, int code);
    // The station type a symbol implies; -1 for a code outside '!'..'~'.
    static int Type(int tableChar, int code);
    // Index into the symbol image strip: 0..93 primary, 94..187 alternate; -1 outside.
    static int ImageIndex(int tableChar, int code);
    static bool IsPrimary(int tableChar) { return tableChar == '/'; }
};

}  // namespace vuzeve
