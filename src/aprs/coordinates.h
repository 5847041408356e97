#pragma once

#include <string>
#include <string_view>

namespace vuzeve {

// Constants of the distance and azimuth arithmetic.
struct GeoConstants {
    static constexpr double kPi = 3.14159265359;
    static constexpr double kTwoPi = 6.28318530718;
    static constexpr double kDegreesToRadians = 0.01745329252;
    static constexpr double kRadiansToDegrees = 57.2957795129;
    static constexpr double kEquatorialRadiusKm = 6378.135;
    static constexpr double kEquatorialRadiusMeters = 6378135.0;
    static constexpr double kMeanEarthRadiusKm = 6371.0;
    static constexpr double kFlattening = 0.003352779454167505;
    static constexpr double kTolerance = 5e-12;
    static constexpr double kKmToMiles = 0.621371;
};

// Text forms a position can be parsed from.
enum CoordinateForm : int {
    kTypedForm = 0,     // "ddmm.mmH" / "dddmm.mmH" as the operator or the settings hold it
    kReceivedForm = 1,  // an uncompressed APRS position, one character before the latitude
};

// Styles of FormatLatitude / FormatLongitude.
enum CoordinateStyle : int {
    kStyleAprs = 11,         // N49°3.500'
    kStyleDecimal = 12,      // 49.058333
    kStyleTraditional = 13,  // N49°3'30.000''
    kStylePacket = 14,       // 4903.50N, the form sent on the air
    kStyleMasked = 15,       // N049°03.50', fills the masked position entry
};

// The degree sign of our core texts (one byte, Latin-1).
inline constexpr char kDegreeSign = '\xB0';

// The value of a received uncompressed angle from the leading digits of its degree, minute and
// hundredths groups: the hundredths become whole seconds, truncated. Every received position
// (plain, Mic-E) is quantised by this one piece of arithmetic; inline, as it runs for every
// position heard.
inline double ReceivedAngle(int degrees, int minutes, int hundredths, bool negative) {
    constexpr double kMinuteFactor = 0.016666666666666666;
    constexpr double kSecondFactor = 0.0002777777777777778;
    const int seconds = hundredths * 60 / 100;
    const double value = degrees + minutes * kMinuteFactor + seconds * kSecondFactor;
    return negative ? -value : value;
}

// Text of a latitude (North positive) in one of the styles 11 to 15; empty for other styles.
std::string FormatLatitude(double value, int style);
// Text of a longitude (East positive) in one of the styles 11 to 15; empty for other styles.
std::string FormatLongitude(double value, int style);

// A latitude in decimal degrees, North positive, with the text it was built from.
class Latitude {
public:
    Latitude() = default;
    // Received form: `text` is laid out as an uncompressed APRS position whose offset 0 is
    // ignored (latitude at 1..8). Typed form: "ddmm.mmH". Never fails: short or malformed
    // groups read as 0, an unknown hemisphere letter leaves the value positive.
    Latitude(std::string_view text, int form);
    explicit Latitude(double value);
    Latitude(int degrees, double minutes, char hemisphere);
    Latitude(int degrees, int minutes, int seconds, char hemisphere);

    double Value() const { return m_value; }
    const std::string& Text() const { return m_text; }
    std::string Format(int style) const { return FormatLatitude(m_value, style); }

private:
    double m_value = 0.0;
    std::string m_text;
};

// A longitude in decimal degrees, East positive, with the text it was built from.
class Longitude {
public:
    Longitude() = default;
    // Received form: the same layout as Latitude's (longitude at 10..18). Typed form:
    // "dddmm.mmH".
    Longitude(std::string_view text, int form);
    explicit Longitude(double value);
    Longitude(int degrees, double minutes, char hemisphere);
    Longitude(int degrees, int minutes, int seconds, char hemisphere);

    double Value() const { return m_value; }
    const std::string& Text() const { return m_text; }
    std::string Format(int style) const { return FormatLongitude(m_value, style); }

private:
    double m_value = 0.0;
    std::string m_text;
};

// Great-circle distance in kilometres on the mean earth sphere; 0 for identical points.
double DistanceKm(double lat1, double lon1, double lat2, double lon2);
// Great-circle distance in statute miles at 69.1 miles per degree of arc.
double DistanceMiles(double lat1, double lon1, double lat2, double lon2);
// Bearing from point 1 to point 2 in degrees clockwise from North, 0 <= result < 360.
double Azimuth(double lat1, double lon1, double lat2, double lon2);

}  // namespace vuzeve
