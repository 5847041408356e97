#pragma once

#include <cstddef>
#include <string>

namespace vuzeve {

// The latest fix of the GPS receiver as texts ready for display and numbers for the beacon.
// Every text stays within its size (the sizes of the form's fields, terminator included).
struct GpsFix {
    static constexpr size_t kTextSize = 100;
    static constexpr size_t kDateSize = 20;
    static constexpr size_t kAprsSize = 50;

    std::string latitudeText;           // 40° 38.1234' N (degree sign 0xB0), minutes as sent
    std::string longitudeText;          // 022° 57.5678' E
    std::string timeText;               // hh:mm:ss, UTC as the receiver sends it
    std::string qualityText;            // "Invalid", "SPS Valid", …
    int satellites = 0;                 // in use
    double altitude = 0.0;              // metres above mean sea level, as sent
    double speed = 0.0;                 // knots
    double course = 0.0;                // degrees true
    std::string dateText;               // dd mm yy
    std::string magneticVariationText;  // "013.8 E"
    int fixValid = 0;                   // 1 after a fix quality of 1 to 3, 0 after quality 0

    // The last valid position; nothing before the first one.
    bool hasPosition = false;
    std::string aprsLatitude;   // ddmm.mmN, the minutes cut to hundredths
    std::string aprsLongitude;  // dddmm.mmE
    double latitude = 0.0;      // decimal degrees, North positive
    double longitude = 0.0;     // decimal degrees, East positive
};

}  // namespace vuzeve
