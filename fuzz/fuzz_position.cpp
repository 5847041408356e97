// Positions as received: uncompressed, compressed, the course/speed and altitude extensions,
// and Mic-E. The first byte says how many of the next bytes are the destination call. What
// decodes must be what a sender can send: garbled bytes are rejected.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "aprs/mice.h"
#include "aprs/positionfield.h"

namespace {

bool InRange(char c, int low, int high) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= low && byte <= high;
}

// What a sender puts in a position: an uncompressed symbol table of "/", "\", a digit or a
// capital; compressed latitude and longitude bytes in '!'..'{', course/speed bytes in '!'..'|'
// unless the first is a blank.
bool AcceptedAsSent(std::string_view info, const vuzeve::PositionField& position) {
    if (!position.compressed) {
        const char table = info[8];
        return table == '/' || table == '\\' || InRange(table, '0', '9') ||
               InRange(table, 'A', 'Z');
    }
    for (size_t i = 1; i <= 8; ++i) {
        if (!InRange(info[i], '!', '{')) {
            return false;
        }
    }
    return info[10] == ' ' || (InRange(info[10], '!', '|') && InRange(info[11], '!', '|'));
}

// A Mic-E frame as an encoder sends it: "A".."K" only in the first three destination places,
// the information bytes in their ranges.
bool MicEAsSent(std::string_view info, std::string_view destination) {
    for (size_t i = 0; i < 6; ++i) {
        const char c = destination[i];
        const bool anywhere = InRange(c, '0', '9') || c == 'L' || InRange(c, 'P', 'Z');
        if (!anywhere && !(i < 3 && InRange(c, 'A', 'K'))) {
            return false;
        }
    }
    return info.size() >= 9 && InRange(info[1], 38, 127) && InRange(info[2], 38, 97) &&
           InRange(info[3], 28, 127) && InRange(info[4], 28, 127) && InRange(info[5], 28, 125) &&
           InRange(info[6], 28, 127);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuzeve;
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = std::min<size_t>(data[0] % 10, rest.size());
    const std::string_view destination = rest.substr(0, split);
    const std::string_view info = rest.substr(split);

    if (const auto position = ParsePositionField(info)) {
        if (!(std::fabs(position->latitude) <= 90.0) ||
            !(std::fabs(position->longitude) <= 180.0) || position->length > info.size()) {
            std::abort();
        }
        if (!AcceptedAsSent(info, *position)) {
            std::abort();  // a garbled position got through
        }
        const std::string_view after = info.substr(position->length);
        ParseCourseSpeed(after);
        ParseAltitude(after);
    }
    ParseCourseSpeed(info);
    ParseAltitude(info);

    if (const auto report = DecodeMicE(info, destination)) {
        if (!MicEAsSent(info, destination)) {
            std::abort();  // a garbled Mic-E frame got through
        }
        // Whatever decodes without ambiguity must survive our own encoder unchanged.
        std::string encodedDestination;
        std::string encodedInfo;
        if (EncodeMicE(report->latitudeText, report->longitudeText, report->course, report->speed,
                       encodedDestination, encodedInfo)) {
            const auto again = DecodeMicE(encodedInfo + "  ", encodedDestination);
            if (!again || again->latitudeText != report->latitudeText ||
                again->longitudeText != report->longitudeText || again->speed != report->speed ||
                again->course != report->course) {
                std::abort();
            }
        }
    }
    return 0;
}
