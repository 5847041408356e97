/*
 * Checks the unit helpers that turn stored values into display numbers, labels and formatted text.
 * Each test passes a unit code, known or out of range, and compares the label, converted number or
 * string it gets back. The expected outputs show the stored units: speeds are in knots, wind and
 * altitude in mph and feet, temperatures in Fahrenheit and rain in hundredths of an inch.
 */
#include "aprs/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vuzeve {
namespace {

// Label case is not uniform: UnitLabel gives "feet" while AltitudeUnitLabel gives "Feet". The
// packet-format code and codes outside the table, such as 18 and -1, give an empty string.
TEST(Units, Labels) {
    EXPECT_STREQ(UnitLabel(kUnitCelsius), "Celsius");
    EXPECT_STREQ(UnitLabel(kUnitKmh), "Km/H");
    EXPECT_STREQ(UnitLabel(kUnitFeet), "feet");
    EXPECT_STREQ(AltitudeUnitLabel(kUnitFeet), "Feet");
    EXPECT_STREQ(AltitudeUnitLabel(kUnitMeters), "meters");
    EXPECT_STREQ(UnitLabel(kUnitTraditionalFormat), "Traditional Format");
    EXPECT_STREQ(UnitLabel(kUnitHundredthsInch), "100/inch");
    EXPECT_STREQ(UnitLabel(kUnitPacketFormat), "");
    EXPECT_STREQ(UnitLabel(18), "");
    EXPECT_STREQ(UnitLabel(-1), "");
}

// The function under test is held as a pointer, so speed, temperature and rain conversions share
// one test body.
struct NumberCase {
    const char* name;
    double (*convert)(double, int);
    double value;
    int code;
    double expected;
};

class DisplayNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DisplayNumberTest, Converts) {
    const NumberCase& c = GetParam();
    // A tolerance of 1e-4 absorbs rounding in the factors; for example, 10 knots gives 11.5078
    // mph, a factor of 1.15078.
    EXPECT_NEAR(c.convert(c.value, c.code), c.expected, 1e-4);
}

// Code 7 is not a speed code, so the value stays in knots. Rain of 100 hundredths of an inch
// becomes 25.4 mm.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayNumberTest,
    ::testing::Values(
        NumberCase{"KnotsAsKnots", SpeedForDisplay, 10, kUnitKnots, 10},
        NumberCase{"KnotsAsMph", SpeedForDisplay, 10, kUnitMph, 11.5078},
        NumberCase{"KnotsAsKmh", SpeedForDisplay, 10, kUnitKmh, 18.5200},
        NumberCase{"UnknownSpeedCodeIsKnots", SpeedForDisplay, 10, 7, 10},
        NumberCase{"FahrenheitAsCelsius", TemperatureForDisplay, 212, kUnitCelsius, 100},
        NumberCase{"FreezingAsCelsius", TemperatureForDisplay, 32, kUnitCelsius, 0},
        NumberCase{"FahrenheitAsIs", TemperatureForDisplay, -5, kUnitFahrenheit, -5},
        NumberCase{"RainAsMm", RainForDisplay, 100, kUnitMm, 25.4},
        NumberCase{"RainAsHundredths", RainForDisplay, 100, kUnitHundredthsInch, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Units, Texts) {
    EXPECT_EQ(FormatSpeed(10, kUnitKmh), "18.52");
    EXPECT_EQ(FormatSpeed(10, kUnitKnots), "10.00");

    // FormatDistanceKm takes kilometres, and only the kilometre and mile codes produce text: 10 km
    // shows as "10.00Km" or "6.21Mi". The length codes below give an empty string from both
    // distance formatters.
    EXPECT_EQ(FormatDistanceKm(10.0, kUnitKmeters), "10.00Km");
    EXPECT_EQ(FormatDistanceKm(10.0, kUnitMiles), "6.21Mi");
    for (int code : {kUnitCm, kUnitMeters, kUnitInches, kUnitFeet}) {
        EXPECT_EQ(FormatDistanceKm(10.0, code), "") << code;
        EXPECT_EQ(FormatPhgRange(10.0, code), "") << code;
    }
    // FormatPhgRange takes miles, the reverse of FormatDistanceKm: 7.95 is kept for miles and
    // multiplied by about 1.609 to give 12.79 km.
    EXPECT_EQ(FormatPhgRange(7.95, kUnitKmeters), "12.79Km");
    EXPECT_EQ(FormatPhgRange(7.95, kUnitMiles), "7.95Mi");

    // Altitude comes in feet and is cut toward zero after conversion: 20 ft is 6.096 m, shown as
    // 6, and -100 ft is -30.48 m, shown as -30. Code 3 is shown in feet.
    EXPECT_EQ(FormatAltitude(20, kUnitMeters), "6meters");
    EXPECT_EQ(FormatAltitude(20, kUnitFeet), "20feet");
    EXPECT_EQ(FormatAltitude(-100, kUnitMeters), "-30meters");  // toward zero
    EXPECT_EQ(FormatAltitude(20, 3), "20feet");
}

TEST(Units, WindFollowsTheSpeedSetting) {
    EXPECT_TRUE(WindInKmh(kUnitKmh));
    EXPECT_FALSE(WindInKmh(kUnitMph));
    EXPECT_FALSE(WindInKmh(kUnitKnots));
    // The result is a whole number: 10 mph is 16.09 km/h, shown as 16. The int maximum comes back
    // unchanged instead of overflowing in the multiplication.
    EXPECT_EQ(WindSpeedForDisplay(10, kUnitKmh), 16);
    EXPECT_EQ(WindSpeedForDisplay(10, kUnitMph), 10);
    EXPECT_EQ(WindSpeedForDisplay(std::numeric_limits<int>::max(), kUnitKmh),
              std::numeric_limits<int>::max());
}

// Values are cut toward zero and saturate: NaN gives 0, and values beyond the int32 range clamp to
// its limits.
TEST(Units, TruncateToInt) {
    EXPECT_EQ(TruncateToInt(-2.9), -2);
    EXPECT_EQ(TruncateToInt(2.9), 2);
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
    EXPECT_EQ(TruncateToInt(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TruncateToInt(-1e300), std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace vuzeve
