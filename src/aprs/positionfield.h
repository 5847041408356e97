#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vuzeve {

// A position as it stands in an information field, uncompressed or compressed.
struct Position {
    double latitude = 0.0;   // decimal degrees, North positive
    double longitude = 0.0;  // decimal degrees, East positive
    char symbolTable = '/';  // compressed overlays 'a'..'j' are given as '0'..'9'
    char symbolCode = ' ';
    bool compressed = false;
    // Extra data of a compressed position (by its compression type byte).
    std::optional<int> course;         // degrees
    std::optional<double> speedKnots;  // knots
    std::optional<int> altitudeFeet;   // feet
    std::optional<double> rangeMiles;  // radio range, miles
    size_t length = 0;                 // characters taken: 19 uncompressed, 13 compressed
};

// The same with the position as text.
struct PositionField : Position {
    std::string latitudeText;   // "ddmm.hhN" as received, or made from a compressed value
    std::string longitudeText;  // "dddmm.hhW" likewise
};

// Parses the position at the start of `field` (after the data type character, timestamp or
// object header): uncompressed "ddmm.hhN/dddmm.hhW$" or compressed "/YYYYXXXX$csT". Returns
// nothing for a garbled position (digits that are neither digits nor ambiguity blanks, a
// missing '.', a wrong hemisphere letter, a latitude beyond 90 or longitude beyond 180,
// minutes above 59, a symbol table that is not '/', '\\', a digit or a capital, base-91
// bytes outside '!'..'{' in the compressed latitude and longitude, course/speed bytes outside
// '!'..'|' unless the first is a blank, too short a field), so that no station is put at a
// meaningless place. Uncompressed values are quantised to whole seconds exactly like the
// received-form parsers do; ambiguity blanks read as 0 digits (the lower corner), and the
// latitude's ambiguity is applied to the longitude's value too (its text stays as received).
std::optional<Position> ParsePosition(std::string_view field);
// ParsePosition, and the position's texts.
std::optional<PositionField> ParsePositionField(std::string_view field);

// Whether an uncompressed "ddmm.hhN" / "dddmm.hhE" text is a well-formed position: digits,
// with position ambiguity allowed as blanks that replace the last digits (never the degrees).
bool IsValidLatitudeText(std::string_view text);
bool IsValidLongitudeText(std::string_view text);

// How many of the places "mm.hh" of a valid "ddmm.hhN" latitude are left open as blanks (0 to
// 4). A sender's ambiguity is given in the latitude and holds for the longitude as well.
int LatitudeAmbiguity(std::string_view latitudeText);
// Blanks the last `places` of the four places of "mm.hh", which starts at `minutes`.
void BlankAmbiguousPlaces(int places, char* minutes);

// The "ccc/sss" course/speed extension directly after the symbol code: {course, speed in
// knots}, course 1..360 with 0 for unknown. Nothing when the text does not start with it
// (PHG, RNG, DFS and free comments do not), or when the course is above 360. Behind a
// weather symbol the same digits are the wind, not the station's motion.
std::optional<std::pair<int, int>> ParseCourseSpeed(std::string_view afterSymbol);

// The first "/A=nnnnnn" (feet, six characters, "-nnnnn" below sea level) in a comment.
std::optional<int> ParseAltitude(std::string_view comment);

}  // namespace vuzeve
