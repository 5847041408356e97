/*
 * Checks ParsePositionField on uncompressed and compressed position texts, and the smaller parsers
 * for course and speed, altitude and latitude or longitude texts. Each case gives the expected
 * degrees, symbol table and code, the uncompressed latitude and longitude texts the parser hands
 * back (made for compressed input too), and the optional course, speed, altitude and range. South
 * latitudes and west longitudes come out negative. Compressed texts are a table byte, four
 * latitude and four longitude base-91 bytes, a symbol code and three extra bytes. The extras mean
 * nothing after a blank or '|' course byte, while a byte out of its range or a text under 13 bytes
 * is refused.
 */
#include "aprs/positionfield.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vuzeve {
namespace {

// Minutes and seconds as fractions of a degree, so 4903.50N is 49 + 3 * kMinute + 30 * kSecond,
// because 50 hundredths of a minute are 30 seconds.
constexpr double kMinute = 1.0 / 60.0;
constexpr double kSecond = 1.0 / 3600.0;

// The defaults after ok let a case list only what it checks, and a failing case gives just name,
// text and false; an unset optional means the parser must report that value as absent.
struct PositionCase {
    const char* name;
    std::string field;
    bool ok;
    double latitude = 0, longitude = 0;
    char table = 0, code = 0;
    const char* latitudeText = "";
    const char* longitudeText = "";
    std::optional<int> course = {};
    std::optional<double> speed = {};
    std::optional<int> altitude = {};
    std::optional<double> range = {};
};

class ParsePositionFieldTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ParsePositionFieldTest, Parses) {
    const PositionCase& c = GetParam();
    const std::optional<PositionField> p = ParsePositionField(c.field);
    ASSERT_EQ(p.has_value(), c.ok);
    if (!c.ok) {
        return;
    }
    // Degrees are compared to within 1e-8 degrees, tight enough that a misread second would fail.
    EXPECT_NEAR(p->latitude, c.latitude, 1e-8);
    EXPECT_NEAR(p->longitude, c.longitude, 1e-8);
    EXPECT_EQ(p->symbolTable, c.table);
    EXPECT_EQ(p->symbolCode, c.code);
    EXPECT_EQ(p->latitudeText, c.latitudeText);
    EXPECT_EQ(p->longitudeText, c.longitudeText);
    // compressed must be set exactly when the parsed position is 13 bytes long, so length tells
    // the two forms apart in both suites.
    EXPECT_EQ(p->compressed, p->length == 13);
    EXPECT_EQ(p->course, c.course);
    // Presence is compared first, so a missing or extra speed fails even where the close
    // comparison below is skipped.
    EXPECT_EQ(p->speedKnots.has_value(), c.speed.has_value());
    if (p->speedKnots && c.speed) {
        EXPECT_NEAR(*p->speedKnots, *c.speed, 1e-5);
    }
    EXPECT_EQ(p->altitudeFeet, c.altitude);
    EXPECT_EQ(p->rangeMiles.has_value(), c.range.has_value());
    if (p->rangeMiles && c.range) {
        EXPECT_NEAR(*p->rangeMiles, *c.range, 1e-5);
    }
}

// Uncompressed positions are eight latitude characters, a table character, nine longitude
// characters and a symbol code. The cases show that blanks count as zero digits only from the
// right, and that the latitude's ambiguity is applied to the longitude too. The table may only be
// '/', backslash, a digit or a capital. Values past 90 or 180 degrees or 59 minutes are refused,
// as is a missing symbol code.
INSTANTIATE_TEST_SUITE_P(
    Uncompressed, ParsePositionFieldTest,
    ::testing::Values(
        PositionCase{"Plain", "4903.50N/07201.75W-Test", true, 49 + 3 * kMinute + 30 * kSecond,
                     -(72 + 1 * kMinute + 45 * kSecond), '/', '-', "4903.50N", "07201.75W"},
        // IR0AAC in data/traffic/aprs-is-sample.txt: overlay table, 17 hundredths = 10 s.
        PositionCase{"CapturedOverlay", "4259.17NI01228.94E#PHG27302", true,
                     42 + 59 * kMinute + 10 * kSecond, 12 + 28 * kMinute + 56 * kSecond, 'I', '#',
                     "4259.17N", "01228.94E"},
        PositionCase{"AmbiguousHundredths", "4903.  N/07201.  W>", true, 49 + 3 * kMinute,
                     -(72 + kMinute), '/', '>', "4903.  N", "07201.  W"},
        PositionCase{"AmbiguousMinutes", "49  .  S\\072  .  E>", true, -49.0, 72.0, '\\', '>',
                     "49  .  S", "072  .  E"},
        PositionCase{"Pole", "9000.00N/18000.00W.", true, 90.0, -180.0, '/', '.', "9000.00N",
                     "18000.00W"},
        // A blank stands for a digit 0: "2 " is 20 minutes, the lower corner of the box.
        PositionCase{"AmbiguousTensOfMinutes", "492 .  N/0722 .  W>", true, 49 + 20 * kMinute,
                     -(72 + 20 * kMinute), '/', '>', "492 .  N", "0722 .  W"},
        PositionCase{"AmbiguousTenthOfMinute", "4903.5 N/07201.7 E>", true,
                     49 + 3 * kMinute + 30 * kSecond, 72 + 1 * kMinute + 42 * kSecond, '/', '>',
                     "4903.5 N", "07201.7 E"},
        // The latitude's ambiguity holds for the longitude, which need not repeat the blanks.
        PositionCase{"LongitudeTakesTheLatitudesAmbiguity", "4903.  N/07201.75W-", true,
                     49 + 3 * kMinute, -(72 + 1 * kMinute), '/', '-', "4903.  N", "07201.75W"},
        PositionCase{"LongitudeTakesTenMinutesAmbiguity", "490 .  S/07219.75E-", true, -49.0,
                     72 + 10 * kMinute, '/', '-', "490 .  S", "07219.75E"},
        // Overlays of an uncompressed position are digits and capitals.
        PositionCase{"DigitOverlay", "4903.50N907201.75W#", true, 49 + 3 * kMinute + 30 * kSecond,
                     -(72 + 1 * kMinute + 45 * kSecond), '9', '#', "4903.50N", "07201.75W"},
        PositionCase{"LowerCaseTable", "4903.50Na07201.75W#", false},
        PositionCase{"PunctuationTable", "4903.50N*07201.75W#", false},
        PositionCase{"BlankTable", "4903.50N 07201.75W#", false},
        PositionCase{"ControlTable",
                     "4903.50N\x01"
                     "07201.75W#",
                     false},
        PositionCase{"LetterInDigits", "4903.5xN/07201.75W-", false},
        PositionCase{"BlankBeforeDigit", "49 3.50N/07201.75W-", false},
        PositionCase{"BlankDegrees", " 903.50N/07201.75W-", false},
        PositionCase{"LongitudeLetter", "4903.50N/0720A.75W-", false},
        PositionCase{"CommaForPoint", "4903,50N/07201.75W-", false},
        PositionCase{"BadLatitudeHemisphere", "4903.50Q/07201.75W-", false},
        PositionCase{"BadLongitudeHemisphere", "4903.50N/07201.75w-", false},
        PositionCase{"LatitudeAbove90", "9103.50N/07201.75W-", false},
        PositionCase{"JustBeyondPole", "9000.01N/07201.75W-", false},
        PositionCase{"LongitudeAbove180", "4903.50N/18100.00W-", false},
        PositionCase{"MinutesAbove59", "4963.50N/07201.75W-", false},
        PositionCase{"NoSymbolCode", "4903.50N/07201.75W", false},
        PositionCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Expected values worked out from the base-91 formulas: latitude 90 - YYYY / 380926,
// longitude -180 + XXXX / 190463, course c * 4, speed 1.08^s - 1, range 2 * 1.08^s,
// altitude 1.002^(c * 91 + s).
INSTANTIATE_TEST_SUITE_P(
    Compressed, ParsePositionFieldTest,
    ::testing::Values(
        // The reference's own examples: 49 30' N, 72 45' W.
        PositionCase{"ReferenceCourseSpeed", "/5L!!<*e7>7P[", true, 49.5, -72.750003938, '/', '>',
                     "4930.00N", "07245.00W", 88, 36.232012},
        PositionCase{"ReferenceRange",
                     "/5L!!<*e7>{?!",
                     true,
                     49.5,
                     -72.750003938,
                     '/',
                     '>',
                     "4930.00N",
                     "07245.00W",
                     {},
                     {},
                     {},
                     20.125314},
        PositionCase{"ReferenceAltitude",
                     "/5L!!<*e7OS]S",
                     true,
                     49.5,
                     -72.750003938,
                     '/',
                     'O',
                     "4930.00N",
                     "07245.00W",
                     {},
                     {},
                     10004},
        PositionCase{"ReferenceNoExtra", "/5L!!<*e7> sTComment", true, 49.5, -72.750003938, '/',
                     '>', "4930.00N", "07245.00W"},
        // Real lines of data/traffic/aprs-is-sample.txt.
        PositionCase{"CapturedAltitudeAE5PL",
                     "I=^`v6)e,&DaS pete",
                     true,
                     33.267335388,
                     -96.532670387,
                     'I',
                     '&',
                     "3316.04N",
                     "09631.96W",
                     {},
                     {},
                     659},
        PositionCase{"CapturedRangeKK5MR",
                     "/=e^,636--{5C  146.78-",
                     true,
                     33.115833521,
                     -96.120338333,
                     '/',
                     '-',
                     "3306.95N",
                     "09607.22W",
                     {},
                     {},
                     {},
                     9.321914},
        PositionCase{"CapturedWeatherCU3CO", "/:wgjGXfn_??bg028t063", true, 38.656998997,
                     -27.227498254, '/', '_', "3839.42N", "02713.65W", 120, 9.062657},
        PositionCase{"CapturedNoExtraHA6QZ", "S;=HHN<9(# sT/A=000429", true, 37.947102587,
                     -0.771105149, 'S', '#', "3756.83N", "00046.27W"},
        PositionCase{"CapturedLowerCaseOverlayKE5KTU", "f>,5+7[]7#  Bdigi", true, 32.386500265,
                     -90.406000116, '5', '#', "3223.19N", "09024.36W"},
        PositionCase{"CapturedAlternateKE5KFD", "\\?RVR5Z^_&  BKE5KFD", true, 29.574166636,
                     -98.361834057, '\\', '&', "2934.45N", "09821.71W"},
        // '|' is inside the range compressed data is sent in but no base-91 digit: no extras.
        PositionCase{"CourseByteBar", "/5L!!<*e7>|P[", true, 49.5, -72.750003938, '/', '>',
                     "4930.00N", "07245.00W"},
        // A blank course byte: whatever follows it means nothing.
        PositionCase{"BlankCourseByte", "/5L!!<*e7> \x01\x7F", true, 49.5, -72.750003938, '/', '>',
                     "4930.00N", "07245.00W"},
        PositionCase{"CourseByteAboveRange", "/5L!!<*e7>}P[", false},
        PositionCase{"SpeedByteAboveRange", "/5L!!<*e7>7~[", false},
        PositionCase{"SpeedByteBlank", "/5L!!<*e7>7 [", false},
        PositionCase{"CourseByteControl", "/5L!!<*e7>\x1fP[", false},
        PositionCase{"LatitudeByteBar", "/5L!|<*e7>7P[", false},
        PositionCase{"LongitudeByteHigh",
                     "/5L!!<*\xe5"
                     "7>7P[",
                     false},
        PositionCase{"TooShort", "/5L!!<*e7>7P", false},
        PositionCase{"BlankInLatitude", "/5L! <*e7>7P[", false},
        PositionCase{"ByteAboveBase91", "/5L!!<*e|>7P[", false},
        PositionCase{"LatitudeBeyondSouthPole", "/{{{{<*e7>7P[", false},
        PositionCase{"LongitudeBeyond180", "/5L!!{{{{>7P[", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the exact ddd/ddd form counts, with a course from 0 to 360 and any three speed digits;
// two-digit fields, dots, a dash, a leading blank and the PHG, RNG and DFS extensions give
// nothing.
TEST(CourseSpeed, DataExtension) {
    using Pair = std::optional<std::pair<int, int>>;
    EXPECT_EQ(ParseCourseSpeed("088/036/A=001234"), Pair({88, 36}));
    EXPECT_EQ(ParseCourseSpeed("000/000"), Pair({0, 0}));
    EXPECT_EQ(ParseCourseSpeed("360/999"), Pair({360, 999}));
    for (const char* text : {"361/010", "PHG5132", "RNG0050", "DFS2360", "08/036", "088/03",
                             ".../...", "088-036", " 88/036", ""}) {
        EXPECT_EQ(ParseCourseSpeed(text), std::nullopt) << text;
    }
}

// The first well-formed "/A=" followed by six digits, or by a minus and five digits, wins, so a
// malformed one before it is passed over; five digits, a missing slash or a lower-case a give
// nothing.
TEST(Altitude, InComment) {
    EXPECT_EQ(ParseAltitude("comment /A=001234 x"), 1234);
    EXPECT_EQ(ParseAltitude("/A=-00012"), -12);
    EXPECT_EQ(ParseAltitude("/A=00a123 then /A=000100"), 100);
    // Real comments from data/traffic/aprs-is-sample.txt.
    EXPECT_EQ(ParseAltitude(" sT/A=000429SignalRaiders.com"), 429);
    // The altitude is found even after another extension in the comment, such as a PHG field.
    EXPECT_EQ(ParseAltitude(" sTPHG3381/A=000212 Torbay"), 212);
    for (const char* text : {"/A=12345", "/A=", "A=001234", "/a=001234", "no altitude", ""}) {
        EXPECT_EQ(ParseAltitude(text), std::nullopt) << text;
    }
}

// A latitude text is exactly eight characters and a longitude text nine, blanks only where the
// ambiguity allows; extra characters, a longitude over 180 degrees or a latitude given as a
// longitude are refused.
TEST(PositionText, Validation) {
    EXPECT_TRUE(IsValidLatitudeText("4903.50N"));
    EXPECT_TRUE(IsValidLatitudeText("49  .  S"));
    EXPECT_FALSE(IsValidLatitudeText("4903.50N/"));
    EXPECT_FALSE(IsValidLatitudeText("4903.5 5N"));
    EXPECT_TRUE(IsValidLongitudeText("17959.99E"));
    EXPECT_FALSE(IsValidLongitudeText("18000.01E"));
    EXPECT_FALSE(IsValidLongitudeText("4903.50N"));
}

}  // namespace
}  // namespace vuzeve
