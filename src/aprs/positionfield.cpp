#include "aprs/positionfield.h"

#include <array>
#include <cmath>

#include "aprs/coordinates.h"
#include "aprs/decimaltext.h"

namespace vuzeve {
namespace {

constexpr size_t kUncompressedLength = 19;
constexpr size_t kCompressedLength = 13;

bool IsBase91(char c) {
    return c >= '!' && c <= '{';
}
// The printable range compressed data is sent in ('!'..'|').
bool IsCompressedByte(char c) {
    return c >= '!' && c <= '|';
}
int Base91(char c) {
    return c - '!';
}

// A place of a valid position text: a digit, or an ambiguity blank that reads as 0.
int Place(char c) {
    return c == ' ' ? 0 : c - '0';
}
int TwoPlaces(const char* places) {
    return Place(places[0]) * 10 + Place(places[1]);
}

int TwoDigits(std::string_view text, size_t pos) {
    const auto digit = [&](size_t i) { return IsDecimalDigit(text[i]) ? text[i] - '0' : 0; };
    return digit(pos) * 10 + digit(pos + 1);
}

// "d..dmm.hhH": degrees must be digits; the other places are digits, or blanks from the first
// ambiguous place to the last.
bool IsValidAngleText(std::string_view text, size_t degreeDigits, int maxDegrees, char positive,
                      char negative) {
    if (text.size() != degreeDigits + 6 || text[degreeDigits + 2] != '.') {
        return false;
    }
    const char hemisphere = text[degreeDigits + 5];
    if (hemisphere != positive && hemisphere != negative) {
        return false;
    }
    int degrees = 0;
    for (size_t i = 0; i < degreeDigits; ++i) {
        if (!IsDecimalDigit(text[i])) {
            return false;
        }
        degrees = degrees * 10 + (text[i] - '0');
    }
    // Minutes and hundredths: a run of digits, then only blanks. A blank counts as 0 here.
    const char places[4] = {text[degreeDigits], text[degreeDigits + 1], text[degreeDigits + 3],
                            text[degreeDigits + 4]};
    int value[4] = {0, 0, 0, 0};
    size_t digits = 0;
    for (; digits < 4 && IsDecimalDigit(places[digits]); ++digits) {
        value[digits] = places[digits] - '0';
    }
    for (size_t i = digits; i < 4; ++i) {
        if (places[i] != ' ') {
            return false;
        }
    }
    const int minutes = value[0] * 10 + value[1];
    const int hundredths = value[2] * 10 + value[3];
    if (minutes > 59 || degrees > maxDegrees) {
        return false;
    }
    return degrees < maxDegrees || (minutes == 0 && hundredths == 0);
}

// The first byte of a compressed position: a symbol table, or an overlay sent as 'a'..'j'.
bool IsSymbolTableId(char c) {
    return c == '/' || c == '\\' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'j');
}

// The symbol table of an uncompressed position: a table, or an overlay digit or letter.
bool IsUncompressedSymbolTable(char c) {
    return c == '/' || c == '\\' || IsDecimalDigit(c) || (c >= 'A' && c <= 'Z');
}

std::optional<Position> ParseUncompressed(std::string_view field) {
    if (field.size() < kUncompressedLength || !IsValidLatitudeText(field.substr(0, 8)) ||
        !IsValidLongitudeText(field.substr(9, 9)) || !IsUncompressedSymbolTable(field[8])) {
        return std::nullopt;
    }
    // Valid texts hold only digits, blanks, the dot and the letter: the texts are the field's
    // own characters, and the values those of the received-form parsers.
    const std::string_view latitude = field.substr(0, 8);
    const std::string_view longitude = field.substr(9, 9);
    Position result;
    result.latitude = ReceivedAngle(TwoPlaces(&latitude[0]), TwoPlaces(&latitude[2]),
                                    TwoPlaces(&latitude[5]), latitude[7] == 'S');
    // The latitude's ambiguity holds for the longitude as well. Blanks end a valid text, so
    // an ambiguous latitude has one in its last place.
    std::array<char, 9> open;  // filled only when needed
    const char* lon = longitude.data();
    if (latitude[6] == ' ') {
        longitude.copy(open.data(), open.size());
        BlankAmbiguousPlaces(LatitudeAmbiguity(latitude), open.data() + 3);
        lon = open.data();
    }
    result.longitude = ReceivedAngle(Place(lon[0]) * 100 + TwoPlaces(&lon[1]), TwoPlaces(&lon[3]),
                                     TwoPlaces(&lon[6]), lon[8] == 'W');
    result.symbolTable = field[8];
    result.symbolCode = field[18];
    result.length = kUncompressedLength;
    return result;
}

// 1.08 to the power of a base-91 digit, the step of compressed speeds and ranges.
double PowerOf108(int digit) {
    static const std::array<double, 91> powers = [] {
        std::array<double, 91> table{};
        for (size_t i = 0; i < table.size(); ++i) {
            table[i] = std::pow(1.08, static_cast<double>(i));
        }
        return table;
    }();
    return powers[static_cast<size_t>(digit)];
}

std::optional<Position> ParseCompressed(std::string_view field) {
    if (field.size() < kCompressedLength) {
        return std::nullopt;
    }
    double y = 0.0;
    double x = 0.0;
    for (size_t i = 1; i <= 8; ++i) {
        if (!IsBase91(field[i])) {
            return std::nullopt;
        }
        double& value = i <= 4 ? y : x;
        value = value * 91.0 + Base91(field[i]);
    }
    Position result;
    result.compressed = true;
    result.latitude = 90.0 - y / 380926.0;
    result.longitude = -180.0 + x / 190463.0;
    if (std::fabs(result.latitude) > 90.0 || std::fabs(result.longitude) > 180.0) {
        return std::nullopt;
    }
    const char table = field[0];
    // Compressed overlays are sent as 'a'..'j' because a digit would look uncompressed.
    result.symbolTable =
        table >= 'a' && table <= 'j' ? static_cast<char>(table - 'a' + '0') : table;
    result.symbolCode = field[9];
    result.length = kCompressedLength;

    const char c = field[10];
    const char s = field[11];
    const char t = field[12];
    if (c == ' ') {
        return result;  // no course, speed, range or altitude
    }
    if (!IsCompressedByte(c) || !IsCompressedByte(s)) {
        return std::nullopt;  // garbled on the way
    }
    if (!IsBase91(c) || !IsBase91(s)) {
        return result;  // '|' is no base-91 digit: nothing to read from it
    }
    constexpr int kNmeaSourceMask = 0x18;
    constexpr int kNmeaSourceGga = 0x10;
    if (c == '{') {
        result.rangeMiles = 2.0 * PowerOf108(Base91(s));
    } else if (IsBase91(t) && (Base91(t) & kNmeaSourceMask) == kNmeaSourceGga) {
        // Whole feet, truncated: "S]" is the 10004 ft of the format's own example.
        result.altitudeFeet = static_cast<int>(std::pow(1.002, Base91(c) * 91 + Base91(s)));
    } else {
        result.course = Base91(c) * 4;
        result.speedKnots = PowerOf108(Base91(s)) - 1.0;
    }
    return result;
}

}  // namespace

int LatitudeAmbiguity(std::string_view latitudeText) {
    int places = 0;
    for (const size_t i : {2, 3, 5, 6}) {
        places += i < latitudeText.size() && latitudeText[i] == ' ' ? 1 : 0;
    }
    return places;
}

void BlankAmbiguousPlaces(int places, char* minutes) {
    // From the last hundredth back to the tens of minutes; minutes[2] is the dot.
    constexpr size_t kOrder[4] = {4, 3, 1, 0};
    for (int i = 0; i < places && i < 4; ++i) {
        minutes[kOrder[i]] = ' ';
    }
}

bool IsValidLatitudeText(std::string_view text) {
    return IsValidAngleText(text, 2, 90, 'N', 'S');
}

bool IsValidLongitudeText(std::string_view text) {
    return IsValidAngleText(text, 3, 180, 'E', 'W');
}

std::optional<Position> ParsePosition(std::string_view field) {
    if (field.empty()) {
        return std::nullopt;
    }
    if (IsSymbolTableId(field[0])) {
        return ParseCompressed(field);
    }
    return ParseUncompressed(field);
}

std::optional<PositionField> ParsePositionField(std::string_view field) {
    const auto position = ParsePosition(field);
    if (!position) {
        return std::nullopt;
    }
    PositionField result;
    static_cast<Position&>(result) = *position;
    if (position->compressed) {
        result.latitudeText = FormatLatitude(position->latitude, kStylePacket);
        result.longitudeText = FormatLongitude(position->longitude, kStylePacket);
    } else {
        result.latitudeText.assign(field.substr(0, 8));
        result.longitudeText.assign(field.substr(9, 9));
    }
    return result;
}

std::optional<std::pair<int, int>> ParseCourseSpeed(std::string_view afterSymbol) {
    if (afterSymbol.size() < 7 || afterSymbol[3] != '/') {
        return std::nullopt;
    }
    for (size_t i : {0, 1, 2, 4, 5, 6}) {
        if (!IsDecimalDigit(afterSymbol[i])) {
            return std::nullopt;
        }
    }
    const int course = (afterSymbol[0] - '0') * 100 + TwoDigits(afterSymbol, 1);
    const int speed = (afterSymbol[4] - '0') * 100 + TwoDigits(afterSymbol, 5);
    if (course > 360) {
        return std::nullopt;
    }
    return std::make_pair(course, speed);
}

std::optional<int> ParseAltitude(std::string_view comment) {
    for (size_t at = comment.find("/A="); at != std::string_view::npos;
         at = comment.find("/A=", at + 1)) {
        const std::string_view digits = comment.substr(at + 3, 6);
        if (digits.size() < 6) {
            break;
        }
        const bool negative = digits[0] == '-';
        int value = 0;
        bool ok = true;
        for (size_t i = negative ? 1 : 0; i < 6 && ok; ++i) {
            ok = IsDecimalDigit(digits[i]);
            value = value * 10 + (digits[i] - '0');
        }
        if (ok) {
            return negative ? -value : value;
        }
    }
    return std::nullopt;
}

}  // namespace vuzeve
