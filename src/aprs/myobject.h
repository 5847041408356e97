#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "aprs/station.h"
#include "base/systemtime.h"

namespace vuzeve {

// One of the operator's own objects: a marker with a name, position, symbol, time stamp and
// comment, transmitted as an object report every `interval` minutes.
//
// It keeps the station record's fields, as MyObjects.dat stores them: the call is the name,
// the beacon the comment, and the symbol is held as table character ('/' or '\\') and row
// index 0..93 in that table (not the code character a heard station holds).
class MyObject : public Station {
public:
    static constexpr size_t kNameLength = 9;  // what the report carries of the name
    static constexpr std::string_view kDestination = "DAR001";

    MyObject();

    const std::string& Name() const { return Call(); }
    // Any length is kept (up to the call field); the report cuts it to kNameLength.
    void SetName(std::string_view name) { SetCall(name); }

    // Symbol as the dialog's list numbers it: 0..93 the primary table, 94..187 the alternate.
    void SetSymbolIndex(int index);
    // The list number of the current symbol, or -1 when the stored row is outside the table.
    int SymbolIndex() const;
    bool IsPrimarySymbol() const { return symbolTable == '/'; }

    // The object report for a time stamp already in UTC: ";" the name padded or cut to nine
    // characters, "*" (live), day, hour and minute, "z", latitude, table, longitude, symbol
    // code. Empty when the symbol row is outside the table (nothing sensible to send).
    std::string Report(const SystemTime& utcStamp) const;

    SystemTime timeStamp;   // as entered, local time
    int32_t interval = 0;   // minutes between transmissions; 0 or less never transmits
    int32_t countdown = 0;  // minutes until the next transmission; not saved
};

}  // namespace vuzeve
