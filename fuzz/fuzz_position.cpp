// Positions as received: uncompressed, compressed, the course/speed and altitude extensions,
// and Mic-E. The first byte says how many of the next bytes are the destination call.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "aprs/mice.h"
#include "aprs/positionfield.h"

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
        const std::string_view after = info.substr(position->length);
        ParseCourseSpeed(after);
        ParseAltitude(after);
    }
    ParseCourseSpeed(info);
    ParseAltitude(info);

    if (const auto report = DecodeMicE(info, destination)) {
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
