#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vuzeve {

// The fields of a Mic-E frame (position in the destination call and the information field).
struct MicEReport {
    std::string latitudeText;                 // "ddmm.hhN", blanks where the position is ambiguous
    std::string longitudeText;                // "dddmm.hhW", blanks where the latitude has them
    std::array<int, 3> messageBits{};         // message bits A, B, C
    std::array<bool, 3> customMessageBits{};  // set where the bit came from 'A'..'K'
    int longitudeOffset = 0;                  // 0 or 100
    int speed = 0;                            // knots
    int course = 0;                           // degrees
    char symbolCode = 0;
    char symbolTable = 0;
    std::string comment;
    double latitude = 0.0;  // decimal degrees, quantised like an uncompressed position
    double longitude = 0.0;
    std::optional<int> altitudeFeet;  // from "xxx}" at the start of the comment
};

// Decodes a Mic-E frame: `info` is the information field (type character "'" or "`" first),
// `destination` the destination call (its first six characters carry the latitude, the
// message bits and the flags). Returns nothing for a garbled frame: a destination under six
// characters or with a character outside the set of its place ('0'..'9', 'L', 'P'..'Z', and
// 'A'..'K' in the first three places only), an information field under nine characters or
// with longitude, minutes or course/speed bytes outside what an encoder sends, or an
// impossible position (longitude degrees beyond 179, a garbled latitude). An ambiguous
// latitude leaves the same places of the longitude open; open places read as 0 digits.
std::optional<MicEReport> DecodeMicE(std::string_view info, std::string_view destination);

// Builds the destination call and the first seven bytes of the information field of a Mic-E
// report from "ddmm.hhN" and "dddmm.hhE" texts (coordinate style 14), a course of 0..360
// degrees and a speed of 0..799 knots; the caller appends symbol code, table and comment.
// Message bits are 1-1-0 ("En Route"). False, with the outputs untouched, for input that
// cannot be encoded.
bool EncodeMicE(std::string_view latitudeText, std::string_view longitudeText, int course,
                int speed, std::string& destination, std::string& info);

}  // namespace vuzeve
