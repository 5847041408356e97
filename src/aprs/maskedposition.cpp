/*
 * Converts between coordinate values and the text of the masked latitude and longitude fields.
 * Turning a value into text is left to the shared coordinate formatters in the masked style.
 * Reading cuts the text at fixed places into hemisphere letter, degrees and minutes in Cut, then
 * has Latitude or Longitude build the value.
 */
#include "aprs/maskedposition.h"

#include "aprs/coordinates.h"
#include "aprs/decimaltext.h"

namespace vuzeve {

namespace {

constexpr size_t kDegreesAt = 2;
constexpr size_t kLatitudeMinutesAt = 5;
constexpr size_t kLongitudeMinutesAt = 6;
// Minutes are two digits and two decimals; anything longer is not ours.
constexpr double kMinutesLimit = 1000.0;

struct Parts {
    int degrees = 0;
    double minutes = 0.0;
    char hemisphere = 0;
};

Parts Cut(std::string_view text, size_t minutesAt) {
    Parts parts;
    if (!text.empty()) {
        parts.hemisphere = text[0];
    }
    if (text.size() > kDegreesAt) {
        // Degrees run from the third character up to the degree sign just before the minutes:
        // substr(2, 2) takes "40" from "N 40°30.00'", and substr(2, 3) takes "022" from "E
        // 022°58.20'".
        parts.degrees = GroupNumber(text.substr(kDegreesAt, minutesAt - 1 - kDegreesAt));
    }
    if (text.size() > minutesAt) {
        parts.minutes = ReadLeadingFraction(text, minutesAt, kMinutesLimit);
    }
    return parts;
}

}  // namespace

std::string MaskedPosition::LatitudeText(double latitude) {
    return FormatLatitude(latitude, kStyleMasked);
}

std::string MaskedPosition::LongitudeText(double longitude) {
    return FormatLongitude(longitude, kStyleMasked);
}

double MaskedPosition::LatitudeValue(std::string_view text) {
    const Parts parts = Cut(text, kLatitudeMinutesAt);
    return Latitude(parts.degrees, parts.minutes, parts.hemisphere).Value();
}

double MaskedPosition::LongitudeValue(std::string_view text) {
    const Parts parts = Cut(text, kLongitudeMinutesAt);
    return Longitude(parts.degrees, parts.minutes, parts.hemisphere).Value();
}

}  // namespace vuzeve
