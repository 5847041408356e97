/*
 * Checks the Latitude and Longitude types and the free coordinate helpers. A coordinate can be
 * built from a received packet body (kReceivedForm), from typed text (kTypedForm), from numeric
 * parts or from signed decimal degrees. Value always gives signed decimal degrees, and Text gives
 * a string rebuilt from the parsed parts. FormatLatitude and FormatLongitude render a value in
 * numbered styles, and each one must match the member Format. The last tests check great-circle
 * distance in kilometres and miles, and the initial bearing from Azimuth.
 */
#include "aprs/coordinates.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vuzeve {
namespace {

// These are one minute and one second of arc expressed in degrees.
constexpr double kMinute = 1.0 / 60.0;
constexpr double kSecond = 1.0 / 3600.0;

// The text is a whole packet body, and the latitude and longitude parsers each find their own
// field in it.
struct ReceivedCase {
    const char* name;
    const char* text;
    double latitude;
    const char* latitudeText;
    double longitude;
    const char* longitudeText;
};

class ReceivedFormTest : public ::testing::TestWithParam<ReceivedCase> {};

TEST_P(ReceivedFormTest, ParsesLatitudeAndLongitude) {
    const ReceivedCase& c = GetParam();
    // The same string goes to both constructors, which read different fields. In
    // "!4903.50N/07201.75W-" the latitude follows the leading symbol and the longitude follows the
    // '/'.
    const Latitude latitude(c.text, kReceivedForm);
    const Longitude longitude(c.text, kReceivedForm);
    EXPECT_NEAR(latitude.Value(), c.latitude, 1e-12);
    EXPECT_EQ(latitude.Text(), c.latitudeText);
    EXPECT_NEAR(longitude.Value(), c.longitude, 1e-12);
    EXPECT_EQ(longitude.Text(), c.longitudeText);
}

// Received hundredths of a minute become whole seconds: .50 gives 30 s and .75 gives 45 s. Blanks
// used for ambiguity count as zero digits. Any hemisphere letter other than S or W leaves the
// value positive. Short or empty input gives no error: Text is rebuilt from whatever was read, so
// "!49" yields "49." for the latitude and "." for the longitude.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceivedFormTest,
    ::testing::Values(
        ReceivedCase{"Plain", "!4903.50N/07201.75W-", 49 + 3 * kMinute + 30 * kSecond, "4903.50N",
                     -(72 + 1 * kMinute + 45 * kSecond), "07201.75W"},
        ReceivedCase{"SouthEast", "=3348.00S/15112.00E>", -(33 + 48 * kMinute), "3348.00S",
                     151 + 12 * kMinute, "15112.00E"},
        // Hundredths become whole seconds, truncated: .99 of a minute is 59 s, not 59.4.
        ReceivedCase{"HundredthsTruncateToSeconds", "!4903.99N/07201.99W-",
                     49 + 3 * kMinute + 59 * kSecond, "4903.99N",
                     -(72 + 1 * kMinute + 59 * kSecond), "07201.99W"},
        ReceivedCase{"AmbiguousHundredths", "!4903.  N/07201.  W-", 49 + 3 * kMinute, "4903.  N",
                     -(72 + 1 * kMinute), "07201.  W"},
        ReceivedCase{"AmbiguousMinutes", "!49  .  N/072  .  W-", 49, "49  .  N", -72.0,
                     "072  .  W"},
        // A blank stands for a digit 0: "2 " is 20 minutes.
        ReceivedCase{"AmbiguousTensOfMinutes", "!492 .  N/0722 .  W-", 49 + 20 * kMinute,
                     "492 .  N", -(72 + 20 * kMinute), "0722 .  W"},
        ReceivedCase{"UnknownHemisphereStaysPositive", "!4903.50X/07201.75Y-",
                     49 + 3 * kMinute + 30 * kSecond, "4903.50X", 72 + 1 * kMinute + 45 * kSecond,
                     "07201.75Y"},
        ReceivedCase{"ShortTextReadsWhatIsThere", "!49", 49, "49.", 0.0, "."},
        ReceivedCase{"Empty", "", 0.0, ".", 0.0, "."}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the received form, typed text keeps its fractional minutes: 35.90 minutes stays 35.90 and
// is not cut to 54 s.
TEST(Coordinates, TypedFormAndParts) {
    EXPECT_NEAR(Latitude("4035.90N", kTypedForm).Value(), 40 + 35.90 * kMinute, 1e-12);
    EXPECT_EQ(Latitude("4035.90N", kTypedForm).Text(), "4035.90N");
    EXPECT_NEAR(Longitude("02258.20E", kTypedForm).Value(), 22 + 58.20 * kMinute, 1e-12);
    EXPECT_NEAR(Latitude("3348.00S", kTypedForm).Value(), -33.8, 1e-12);
    EXPECT_NEAR(Longitude("07201.75W", kTypedForm).Value(), -(72 + 1.75 * kMinute), 1e-12);

    EXPECT_DOUBLE_EQ(Latitude(40, 30.0, 'N').Value(), 40.5);
    EXPECT_DOUBLE_EQ(Latitude(33, 48.0, 'S').Value(), -33.8);
    EXPECT_DOUBLE_EQ(Longitude(0, 30.0, 'W').Value(), -0.5);
    // Longitude Text pads the degrees to three digits and the minutes to two decimals: 0°30'W
    // gives "00030.00W".
    EXPECT_EQ(Longitude(0, 30.0, 'W').Text(), "00030.00W");

    const Latitude dms(49, 3, 30, 'S');
    EXPECT_NEAR(dms.Value(), -(49 + 3 * kMinute + 30 * kSecond), 1e-12);
    // With seconds given, Text writes the minutes unpadded and puts the seconds after the dot: 49,
    // 3, 30 gives "493.30S", and 7, 1, 45 gives "0071.45W".
    EXPECT_EQ(dms.Text(), "493.30S");
    EXPECT_EQ(Longitude(7, 1, 45, 'W').Text(), "0071.45W");

    // A negative value selects S, and the 0.8 of a degree becomes 48.00 minutes.
    EXPECT_EQ(Latitude(-33.8).Text(), "3348.00S");
}

// style selects the output layout. Only 11 to 15 produce text, while 10 and 16 give an empty
// string.
struct FormatCase {
    const char* name;
    double value;
    bool latitude;
    int style;
    const char* expected;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, Formats) {
    const FormatCase& c = GetParam();
    const std::string text =
        c.latitude ? FormatLatitude(c.value, c.style) : FormatLongitude(c.value, c.style);
    EXPECT_EQ(text, c.expected);
    const std::string member =
        c.latitude ? Latitude(c.value).Format(c.style) : Longitude(c.value).Format(c.style);
    EXPECT_EQ(member, text);
}

// Style 14 is the packet layout with minutes rounded to hundredths. For 12.3456789, 0.3456789 × 60
// is 20.7407, which prints as 20.74; for -7.0825, 0.0825 × 60 is 4.95. Style 12 is signed decimal
// degrees with six places, styles 11 and 15 put the hemisphere first with decimal minutes, and
// style 13 adds seconds. When a rounded seconds value reaches 60.000 it carries into the minutes
// and degrees, giving 11°0'0.000''. NaN prints as zero north.
INSTANTIATE_TEST_SUITE_P(
    Styles, FormatTest,
    ::testing::Values(
        FormatCase{"PacketSouth", -33.8, true, 14, "3348.00S"},
        FormatCase{"PacketEast", 151.2, false, 14, "15112.00E"},
        FormatCase{"PacketSmallWest", -0.5, false, 14, "00030.00W"},
        FormatCase{"PacketNorth", 40.5, true, 14, "4030.00N"},
        FormatCase{"PacketQuarterDegreeEast", 0.25, false, 14, "00015.00E"},
        FormatCase{"PacketZeroIsNorth", 0.0, true, 14, "0000.00N"},
        // 59.99994 minutes would print as "60.00": it carries into the degrees instead.
        FormatCase{"PacketMinutesCarry", 40.999999, true, 14, "4100.00N"},
        FormatCase{"PacketHundredthsRounded", 12.3456789, true, 14, "1220.74N"},
        FormatCase{"PacketSingleDigitMinutes", -7.0825, false, 14, "00704.95W"},
        // Out of range values keep every digit of their (clamped) degrees.
        FormatCase{"PacketHugeIsClamped", 1e9, true, 14, "99900.00N"},
        FormatCase{"MaskedLatitude", 40.5, true, 15,
                   "N040\xB0"
                   "30.00'"},
        FormatCase{"MaskedLongitude", -151.2, false, 15,
                   "W0151\xB0"
                   "12.00'"},
        FormatCase{"DecimalWest", -72.5, false, 12, "-72.500000"},
        FormatCase{"DecimalNorth", 49.25, true, 12, "49.250000"},
        FormatCase{"Aprs", 49 + 3.5 / 60.0, true, 11,
                   "N49\xB0"
                   "3.500'"},
        FormatCase{"AprsWest", -(72 + 1.75 / 60.0), false, 11,
                   "W72\xB0"
                   "1.750'"},
        FormatCase{"Traditional", 49 + 3 * kMinute + 30 * kSecond, true, 13,
                   "N49\xB0"
                   "3'30.000''"},
        FormatCase{"TraditionalSecondsCarry", 10 + 59 * kMinute + 59.99999 * kSecond, true, 13,
                   "N11\xB0"
                   "0'0.000''"},
        FormatCase{"UnknownStyleLow", 40.5, true, 10, ""},
        FormatCase{"UnknownStyleHigh", 40.5, false, 16, ""},
        FormatCase{"NotANumberDoesNotBreak", std::nan(""), true, 14, "0000.00N"}),
    [](const auto& info) { return std::string(info.param.name); });

// Distances use a mean sphere of 6371 km, and one degree of arc counts as 69.1 miles.
TEST(Distance, KilometresAndMiles) {
    EXPECT_EQ(DistanceKm(49.0583, -72.0291, 49.0583, -72.0291), 0.0);
    EXPECT_EQ(DistanceMiles(49.0583, -72.0291, 49.0583, -72.0291), 0.0);
    // One degree of arc on the mean sphere.
    EXPECT_NEAR(DistanceKm(0, 0, 0, 1), 6371.0 * 0.01745329252, 1e-6);
    EXPECT_NEAR(DistanceMiles(0, 0, 0, 1), 69.1, 1e-6);
    // These points are antipodes, so the result is 180 × 69.1 = 12438 miles up to rounding in the
    // last bit.
    EXPECT_DOUBLE_EQ(DistanceMiles(10, 20, -10, -160), 12437.999999999998);
    // A street map's diagonal is a real distance, not zero.
    EXPECT_NEAR(DistanceMiles(45.0, 7.0, 45.0, 7.05), 0.05 * std::cos(45.0 * 0.01745329252) * 69.1,
                1e-3);
    // Points so close that the cosine rounds past 1 still give a number.
    for (double step : {1e-13, 1e-10, 1e-8}) {
        // For such tiny steps the computed cosine can round just above 1, which would make an arc
        // cosine return NaN, so the result must stay a number below 10 m.
        const double km = DistanceKm(45.123456, 10.654321, 45.123456 + step, 10.654321);
        EXPECT_FALSE(std::isnan(km)) << step;
        EXPECT_LT(km, 0.01) << step;
    }
}

struct AzimuthCase {
    const char* name;
    double lat1, lon1, lat2, lon2;
    double bearing;           // the initial great-circle bearing, worked out by hand
    double tolerance = 1e-6;  // the constants' precision moves the result by less
};

class AzimuthTest : public ::testing::TestWithParam<AzimuthCase> {};

// Bearings are degrees clockwise from north in the range [0, 360): due west is 270 rather than
// -90, and the same point gives 0. Across the date line the shorter eastward path gives 90.
TEST_P(AzimuthTest, Bearing) {
    const AzimuthCase& c = GetParam();
    EXPECT_NEAR(Azimuth(c.lat1, c.lon1, c.lat2, c.lon2), c.bearing, c.tolerance);
}

// Bearings off the axes from atan2(sin(dlon) cos(lat2), cos(lat1) sin(lat2) - sin(lat1)
// cos(lat2) cos(dlon)): one degree each way from the equator is not quite 45.
INSTANTIATE_TEST_SUITE_P(
    Cases, AzimuthTest,
    ::testing::Values(
        AzimuthCase{"SamePoint", 10, 20, 10, 20, 0}, AzimuthCase{"DueEast", 10, 20, 10, 21, 90},
        AzimuthCase{"DueWest", 10, 20, 10, 19, 270}, AzimuthCase{"DueSouth", 10, 20, 9, 20, 180},
        AzimuthCase{"DueNorth", 10, 20, 11, 20, 0},
        AzimuthCase{"NorthEast", 0, 0, 1, 1, 44.9956365},
        AzimuthCase{"NorthWest", 0, 0, 1, -1, 315.0043635},
        AzimuthCase{"SouthEast", 0, 0, -1, 1, 135.0043635},
        AzimuthCase{"SouthWest", 0, 0, -1, -1, 224.9956365},
        AzimuthCase{"SouthernHemisphereNorthEast", -34, 151, -33, 152, 40.1013048},
        AzimuthCase{"MidLatitudesNorthEast", 40, 22, 41, 23, 36.9258851},
        // Across the date line the short way is east.
        AzimuthCase{"EastOverDateLine", 10, 179.5, 10, -179.5, 90},
        AzimuthCase{"NorthEastOverDateLine", 10, 179.5, 11, -179.5, 44.4262168},
        // A step of 0.3 m: the arc cosine of a cosine this close to 1 keeps few
        // digits, so the bearing holds to about a degree.
        AzimuthCase{"BelowResolution", 10, 20, 10.000003, 20.000003, 44.5614510, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vuzeve
