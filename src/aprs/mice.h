#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vuzeve {

// The fields of a Mic-E frame (position in the destination call and the information field).
struct MicEReport {
    std::string latitudeText;                 // "ddmm.hhN", blanks where the position is ambiguous
    std::string longitudeText;                // "dddmm.hhW"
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
// message bits and the flags). Returns nothing when the destination has fewer than six
// characters, the information field fewer than nine, or the position is impossible
// (longitude degrees beyond 179, minutes above 59, a garbled latitude).
// Destination characters outside '0'..'9', 'A'..'L', 'P'..'Z' read as a blank (ambiguity)
// with the flags of a digit: South, no longitude offset, East, message bit 0.
std::optional<MicEReport> DecodeMicE(std::string_view info, std::string_view destination);

// Builds the destination call and the first seven bytes of the information field of a Mic-E
// report from "ddmm.hhN" and "dddmm.hhE" texts (coordinate style 14), a course of 0..360
// degrees and a speed of 0..799 knots; the caller appends symbol code, table and comment.
// Message bits are 1-1-0 ("En Route"). False, with the outputs untouched, for input that
// cannot be encoded.
bool EncodeMicE(std::string_view latitudeText, std::string_view longitudeText, int course,
                int speed, std::string& destination, std::string& info);

}  // namespace vuzeve
