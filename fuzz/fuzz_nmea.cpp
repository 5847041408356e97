// NMEA from a receiver: any bytes, cut into reads of sizes taken from the input itself, through
// the line assembler and the GGA, GLL and RMC handlers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gps/nmeaparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const size_t step = 1 + data[0] % 128;
    vuzeve::NmeaParser parser;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (size_t at = 0; at < bytes.size(); at += step) {
        parser.Feed(bytes.substr(at, step));
        const vuzeve::GpsFix& fix = parser.Fix();
        // Every text stays within its size; a position is only ever a valid one.
        if (fix.latitudeText.size() >= vuzeve::GpsFix::kTextSize ||
            fix.longitudeText.size() >= vuzeve::GpsFix::kTextSize ||
            fix.timeText.size() >= vuzeve::GpsFix::kTextSize ||
            fix.qualityText.size() >= vuzeve::GpsFix::kTextSize ||
            fix.magneticVariationText.size() >= vuzeve::GpsFix::kTextSize ||
            fix.dateText.size() >= vuzeve::GpsFix::kDateSize ||
            fix.aprsLatitude.size() >= vuzeve::GpsFix::kAprsSize ||
            fix.aprsLongitude.size() >= vuzeve::GpsFix::kAprsSize) {
            __builtin_trap();
        }
        if (fix.hasPosition && (fix.aprsLatitude.size() != 8 || fix.aprsLongitude.size() != 9 ||
                                !(fix.latitude >= -90.0 && fix.latitude <= 90.0) ||
                                !(fix.longitude >= -180.0 && fix.longitude <= 180.0))) {
            __builtin_trap();
        }
    }
    // Each line is also taken alone, as gpsd hands it over.
    parser.HandleLine(bytes);
    return 0;
}
