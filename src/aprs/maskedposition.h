#pragma once

#include <string>
#include <string_view>

namespace vuzeve {

// The masked entry of a position (own station, objects): the masks of the latitude and
// longitude fields, the texts an empty field shows, and the conversions between a value and
// the field's text ("N 40°30.00'", "E 022°58.20'"; the degree sign is the byte 0xB0).
struct MaskedPosition {
    static constexpr const char* kLatitudeMask = "[NS] [0-9][0-9]\xB0[0-9][0-9].[0-9][0-9]'";
    static constexpr const char* kLatitudeTemplate =
        "N 00\xB0"
        "00.00'";
    static constexpr const char* kLongitudeMask = "[WE] [0-9][0-9][0-9]\xB0[0-9][0-9].[0-9][0-9]'";
    static constexpr const char* kLongitudeTemplate =
        "E 000\xB0"
        "00.00'";

    // The text that fills the field for a value (the masked-entry coordinate style).
    static std::string LatitudeText(double latitude);
    static std::string LongitudeText(double longitude);
    // The value of a field's text: hemisphere letter first, degrees from the third character,
    // minutes from the sixth (latitude) or seventh (longitude). Unfilled places read as the
    // digits before them; a text too short for a part reads that part as 0.
    static double LatitudeValue(std::string_view text);
    static double LongitudeValue(std::string_view text);
};

}  // namespace vuzeve
