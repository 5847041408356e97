/*
 * Maps an own object's symbol between the dialog's single list number and the stored table
 * character plus row, and builds the object report. Report uses SymbolIndex as its check: a stored
 * row outside the table gives an empty report.
 */
#include "aprs/myobject.h"

#include <cstdio>

#include "aprs/coordinates.h"
#include "aprs/symboltable.h"

namespace vuzeve {

MyObject::MyObject() {
    type = kObject;
    symbolTable = '/';
    symbolCode = 0;
}

void MyObject::SetSymbolIndex(int index) {
    // List numbers past the primary rows belong to the alternate table, so kRows is taken off to
    // get its row.
    if (index >= SymbolTable::kRows) {
        symbolTable = '\\';
        symbolCode = index - SymbolTable::kRows;
    } else {
        symbolTable = '/';
        symbolCode = index;
    }
}

int MyObject::SymbolIndex() const {
    if (symbolCode < 0 || symbolCode >= SymbolTable::kRows) {
        return -1;
    }
    // Any table character other than '/' counts as alternate here.
    return IsPrimarySymbol() ? symbolCode : symbolCode + SymbolTable::kRows;
}

std::string MyObject::Report(const SystemTime& utcStamp) const {
    if (SymbolIndex() < 0) {
        return {};
    }
    const std::string lat = FormatLatitude(latitude, kStylePacket);
    const std::string lon = FormatLongitude(longitude, kStylePacket);
    const char table = IsPrimarySymbol() ? '/' : '\\';
    const char code = static_cast<char>(SymbolTable::kFirstCode + symbolCode);
    char text[96];
    // "%-9.9s" pads or cuts the name to nine characters, and "% 100" keeps each time part to two
    // digits.
    std::snprintf(text, sizeof text, ";%-9.9s*%.2d%.2d%.2dz%s%c%s%c", Name().c_str(),
                  utcStamp.day % 100, utcStamp.hour % 100, utcStamp.minute % 100, lat.c_str(),
                  table, lon.c_str(), code);
    return text;
}

}  // namespace vuzeve
