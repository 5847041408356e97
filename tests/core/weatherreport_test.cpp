/*
 * Tests the parser for weather text: a seven-character direction/speed pair, then letter-tagged
 * fields such as g, t, r, p, P, h and b, an optional S program code and a free comment. A
 * table-driven test checks each field after Parse, with absent fields at kNone or kNoTemperature.
 * Other tests check wind chill, dew point and heat index, the cap on input length, and the helpers
 * that copy a report into a WeatherInfo or describe it as text using settings from an in-memory
 * profile.
 */
#include "aprs/weatherreport.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/memoryprofile.h"

namespace vuzeve {
namespace {

constexpr int32_t kNone = WeatherReport::kNone;
constexpr double kNoTemp = WeatherReport::kNoTemperature;

// Parse returns 1 when a report was found and 0 when not; field values are checked only for 1.
struct ParseCase {
    const char* name;
    std::string text;
    int parsed;
    int32_t direction, speed, gust;
    double temperature;
    int32_t rainHour, rain24h, rainMidnight, humidity, barometer;
    const char* program;
    const char* comment;
};

class WeatherParseTest : public ::testing::TestWithParam<ParseCase> {};

// Parse must run before any getter, and its result decides whether the field checks apply, since a
// refused text has no fields worth comparing.
TEST_P(WeatherParseTest, Fields) {
    const ParseCase& c = GetParam();
    WeatherReport report(c.text);
    ASSERT_EQ(report.Parse(), c.parsed);
    if (c.parsed == 0) {
        return;
    }
    EXPECT_EQ(report.WindDirection(), c.direction);
    EXPECT_EQ(report.WindSpeed(), c.speed);
    EXPECT_EQ(report.Gust(), c.gust);
    EXPECT_DOUBLE_EQ(report.Temperature(), c.temperature);
    EXPECT_EQ(report.RainHour(), c.rainHour);
    EXPECT_EQ(report.Rain24h(), c.rain24h);
    EXPECT_EQ(report.RainMidnight(), c.rainMidnight);
    EXPECT_EQ(report.Humidity(), c.humidity);
    EXPECT_EQ(report.Barometer(), c.barometer);
    EXPECT_EQ(report.ProgramName(), c.program);
    EXPECT_EQ(report.Comment(), c.comment);
}

// The program name reported when there is no S field or its letter is unknown.
constexpr const char* kUnknown = "Unknown Program!";

// Dots read as 0, not kNone, and h00 means 100 percent. An unknown letter such as c or L stops the
// walk, and the rest becomes the comment. A field reads at most its usual width, three characters
// for g and t including a sign, so extra digits become comment. Overlong values still come out
// saturated to INT32_MAX for gust or clamped to 1e6 for temperature. Text shorter than seven
// characters, or not starting with the pair, gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeatherParseTest,
    ::testing::Values(
        ParseCase{"AllFields", "220/004g005t077r000p000P000h50b09900", 1, 220, 4, 5, 77, 0, 0, 0,
                  50, 9900, kUnknown, ""},
        ParseCase{"NegativeTemperature", "090/010t-05", 1, 90, 10, kNone, -5, kNone, kNone, kNone,
                  kNone, kNone, kUnknown, ""},
        ParseCase{"DotsReadAsZero", "270/015g...t...", 1, 270, 15, 0, 0, kNone, kNone, kNone, kNone,
                  kNone, kUnknown, ""},
        ParseCase{"ProgramThenComment", "180/010g015t068SWxyz comment", 1, 180, 10, 15, 68, kNone,
                  kNone, kNone, kNone, kNone, "WinAPRS", "xyz comment"},
        ParseCase{"UnknownProgramCode", "180/010Sq", 1, 180, 10, kNone, kNoTemp, kNone, kNone,
                  kNone, kNone, kNone, kUnknown, ""},
        ParseCase{"ProgramLetterCutOff", "180/010S", 1, 180, 10, kNone, kNoTemp, kNone, kNone,
                  kNone, kNone, kNone, kUnknown, ""},
        ParseCase{"HumidityDoubleZeroIsFull", "000/000h00", 1, 0, 0, kNone, kNoTemp, kNone, kNone,
                  kNone, 100, kNone, kUnknown, ""},
        ParseCase{"UnknownLetterEndsTheWalk", "220/004g005c123t077", 1, 220, 4, 5,
                  kNoTemp, kNone, kNone, kNone, kNone, kNone, kUnknown, "c123t077"},
        ParseCase{"FieldCutByTheEnd", "220/004g5", 1, 220, 4, 5,
                  kNoTemp, kNone, kNone, kNone, kNone, kNone, kUnknown, ""},
        ParseCase{"OverlongNumberSaturates", "220/004g99999999999999t077", 1, 220, 4,
                  std::numeric_limits<int32_t>::max(), kNoTemp, kNone, kNone, kNone, kNone, kNone,
                  kUnknown, "99999999999t077"},
        ParseCase{"OverlongTemperatureClamped", "220/004t99999999999999999999", 1, 220, 4, kNone,
                  1e6, kNone, kNone, kNone, kNone, kNone, kUnknown, "99999999999999999"},
        ParseCase{"ExactlySevenCharacters", "220/004", 1, 220, 4, kNone, kNoTemp, kNone, kNone,
                  kNone, kNone, kNone, kUnknown, ""},
        ParseCase{"SixCharactersRefused", "220/00", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", ""},
        ParseCase{"CommentBehindWeatherSymbolRefused", "West Springfield, VA", 0, 0, 0, 0, 0, 0, 0,
                  0, 0, 0, "", ""},
        ParseCase{"Empty", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", ""},
        // Real reports from data/traffic/aprs-is-sample.txt (F8KGK-5, F4BQH-13, AB9FX).
        ParseCase{"CapturedBelowZero", "001/000g000t-14r000p000P000b09875h36.WD 60", 1, 1, 0, 0,
                  -14, 0, 0, 0, 36, 9875, kUnknown, ".WD 60"},
        // A comment that starts with "S" is taken for the program field.
        ParseCase{"CapturedDotsInRain", "292/001g009t048r000p055P...h75b10035Station meteo", 1, 292,
                  1, 9, 48, 0, 55, 0, 75, 10035, kUnknown, "ation meteo"},
        ParseCase{"CapturedLuminosityEndsWalk", "000/011g022t023r000p000P000h93b10202L049*Chicago",
                  1, 0, 11, 22, 23, 0, 0, 0, 93, 10202, kUnknown, "L049*Chicago"}),
    [](const auto& info) { return std::string(info.param.name); });

// Wind chill applies only above 3 mph; the calm report at exactly 3 gets its temperature back. The
// expected expression is the formula with √4 = 2 and 0.25·4 = 1, giving 77.01 F. Heat index
// differs from the temperature only in the hot, humid case (90 F at 60 percent gives 99.68); 79 F
// at 60 percent and 95 F at 30 percent come back unchanged.
TEST(WeatherReport, DerivedValues) {
    WeatherReport windy("220/004g005t077r000p000P000h50b09900");
    ASSERT_EQ(windy.Parse(), 1);
    // A speed of 4 is above 3, so the wind chill formula applies even this close to 91.4 F.
    EXPECT_NEAR(windy.WindChill(), (3.71 * 2 + 5.81 - 1) * (77 - 91.4) * 0.0817 + 91.4, 1e-9);
    EXPECT_NEAR(windy.WindChill(), 77.01, 0.01);
    EXPECT_NEAR(windy.DewPoint(), 56.6, 0.5);
    EXPECT_DOUBLE_EQ(windy.HeatIndex(), 77.0);

    WeatherReport calm("000/003t050h80");
    ASSERT_EQ(calm.Parse(), 1);
    EXPECT_DOUBLE_EQ(calm.WindChill(), 50.0);

    WeatherReport hot("000/000t090h60");
    ASSERT_EQ(hot.Parse(), 1);
    EXPECT_NEAR(hot.HeatIndex(), 99.68, 0.01);
    WeatherReport warm("000/000t079h60");
    ASSERT_EQ(warm.Parse(), 1);
    EXPECT_DOUBLE_EQ(warm.HeatIndex(), 79.0);
    WeatherReport dry("000/000t095h30");
    ASSERT_EQ(dry.Parse(), 1);
    EXPECT_DOUBLE_EQ(dry.HeatIndex(), 95.0);

    // Nothing to derive from without a temperature.
    WeatherReport noTemperature("220/010g015h50");
    ASSERT_EQ(noTemperature.Parse(), 1);
    EXPECT_EQ(noTemperature.WindChill(), WeatherReport::kNoDerived);
    EXPECT_EQ(noTemperature.DewPoint(), WeatherReport::kNoDerived);
    EXPECT_EQ(noTemperature.HeatIndex(), WeatherReport::kNoDerived);
}

// The text is cut to kMaxText characters when the report is built, so only that prefix is parsed.
// The comment is everything after the 15 characters of weather fields.
TEST(WeatherReport, LongInputIsCutNotOverrun) {
    const std::string text = "220/004g005t077" + std::string(5000, 'x');
    WeatherReport report(text);
    ASSERT_EQ(report.Parse(), 1);
    EXPECT_EQ(report.Text().size(), WeatherReport::kMaxText);
    EXPECT_EQ(report.Temperature(), 77.0);
    EXPECT_EQ(report.Comment().size(), WeatherReport::kMaxText - 15);
}

// Temperature is in Fahrenheit and humidity in percent; undefined cases are compared with zero
// tolerance.
struct DewCase {
    const char* name;
    double temperature;
    int humidity;
    double expected;  // -1 for undefined
    double tolerance;
};

class DewPointTest : public ::testing::TestWithParam<DewCase> {};

TEST_P(DewPointTest, Value) {
    const DewCase& c = GetParam();
    // DewPoint gives -1 for humidity of 0, below 0 or above 100, for temperatures as far out as
    // -500 or 800 F, and for NaN.
    EXPECT_NEAR(DewPoint(c.temperature, c.humidity), c.expected, c.tolerance);
}

// Expected values from the Magnus approximation, independent of the formulas used here.
INSTANTIATE_TEST_SUITE_P(
    Cases, DewPointTest,
    ::testing::Values(DewCase{"Room", 68, 50, 48.6, 0.3}, DewCase{"Saturated", 50, 100, 50, 0.3},
                      DewCase{"Hot", 95, 40, 66.9, 0.6}, DewCase{"BelowFreezing", 14, 80, 9.2, 1.0},
                      DewCase{"NoHumidity", 68, 0, -1.0, 0},
                      DewCase{"NegativeHumidity", 68, -1, -1.0, 0},
                      DewCase{"HumidityAbove100", 68, 101, -1.0, 0},
                      DewCase{"TooCold", -500, 50, -1.0, 0}, DewCase{"TooHot", 800, 50, -1.0, 0},
                      DewCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 50, -1.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// On refusal ApplyWeather returns false and leaves the target as it was. On success it rewrites
// every field, resetting those the new text lacks: temperature to kNoTemperature, dew point and
// heat index to -1 and the program name to the unknown text.
TEST(ApplyWeather, CopiesOrLeavesAlone) {
    WeatherInfo info;
    info.programName = "before";
    EXPECT_FALSE(ApplyWeather("220/00", info));
    EXPECT_EQ(info.programName, "before");

    ASSERT_TRUE(ApplyWeather("220/004g005t077r001p002P003h50b09900SM", info));
    EXPECT_EQ(info.programName, "MacAPRS");
    EXPECT_EQ(info.windDirection, 220);
    EXPECT_EQ(info.windSpeed, 4);
    EXPECT_EQ(info.gust, 5);
    EXPECT_EQ(info.temperature, 77);
    EXPECT_EQ(info.rainHour, 1);
    EXPECT_EQ(info.rain24h, 2);
    EXPECT_EQ(info.rainMidnight, 3);
    EXPECT_EQ(info.humidity, 50);
    EXPECT_EQ(info.barometer, 9900);
    EXPECT_EQ(info.reserved1, -1);
    EXPECT_EQ(info.heatIndex, 77);
    EXPECT_NEAR(info.windChill, 77.01, 0.01);

    // Fractional and absent temperatures truncate and keep their none values.
    ASSERT_TRUE(ApplyWeather("220/004t-7.9", info));
    EXPECT_EQ(info.temperature, -7);
    ASSERT_TRUE(ApplyWeather("220/004g005", info));
    EXPECT_EQ(info.temperature, WeatherInfo::kNoTemperature);
    EXPECT_EQ(info.dewPoint, -1.0);
    EXPECT_EQ(info.heatIndex, -1);
    EXPECT_EQ(info.programName, "Unknown Program!");
}

TEST(ApplyCompressedWeather, WindFromTheCourseSpeedBytes) {
    // CU3CO in data/traffic/aprs-is-sample.txt: "/:wgjGXfn_??bg028t063r000p000P000h72b09886"
    // has course 120 and 9.06 kn in "??", the fields after the type byte "b".
    WeatherInfo info;
    // Compressed positions carry wind in their course and speed bytes, so direction and speed
    // arrive as arguments in degrees and knots. Speed is stored as whole mph: 9.06 kn is 10.43
    // mph, stored as 10. The text starts directly at the g field.
    ASSERT_TRUE(
        ApplyCompressedWeather(120, 9.062657, "g028t063r000p000P000h72b09886BEM VINDO", info));
    EXPECT_EQ(info.windDirection, 120);
    EXPECT_EQ(info.windSpeed, 10);  // 9.06 kn in mph
    EXPECT_EQ(info.gust, 28);
    EXPECT_EQ(info.temperature, 63);
    EXPECT_EQ(info.humidity, 72);
    EXPECT_EQ(info.barometer, 9886);

    WeatherInfo calm;
    ASSERT_TRUE(ApplyCompressedWeather({}, {}, "t077h50", calm));
    // Empty course and speed arguments leave the wind at kNone. A text with no recognised field
    // returns false and does not touch the target.
    EXPECT_EQ(calm.windDirection, WeatherInfo::kNone);
    EXPECT_EQ(calm.windSpeed, WeatherInfo::kNone);
    EXPECT_EQ(calm.temperature, 77);

    WeatherInfo untouched;
    untouched.temperature = 50;
    EXPECT_FALSE(ApplyCompressedWeather({}, {}, "Hello", untouched));
    EXPECT_FALSE(ApplyCompressedWeather({}, {}, "", untouched));
    EXPECT_EQ(untouched.temperature, 50);
}

struct DescribeCase {
    const char* name;
    int32_t direction, speed, temperature;
    int speedFormat;        // -1: setting absent
    int temperatureFormat;  // -1: setting absent
    std::string expected;
};

class DescribeWeatherTest : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeWeatherTest, Summary) {
    const DescribeCase& c = GetParam();
    // A setting is written only when the case gives one, so -1 exercises the defaults of an empty
    // profile.
    MemoryProfile profile;
    if (c.speedFormat >= 0) {
        profile.WriteInt("SETTINGS", "SPEED_FORMAT", c.speedFormat);
    }
    if (c.temperatureFormat >= 0) {
        profile.WriteInt("SETTINGS", "TEMPERATURE_FORMAT", c.temperatureFormat);
    }
    WeatherInfo info;
    info.windDirection = c.direction;
    info.windSpeed = c.speed;
    info.temperature = c.temperature;
    std::string out = "Car";
    // DescribeWeather appends to the string it is given and returns the number of characters
    // added, so the "Car" prefix must survive.
    const size_t added = DescribeWeather(info, profile, out);
    EXPECT_EQ(out, "Car" + c.expected);
    EXPECT_EQ(added, c.expected.size());
}

// The defaults are km/h and Celsius: 4 mph shows as 6 (6.44 cut) and 77 F as 25 C. Speed code 4
// still shows Miles/h, and -5 F is -20.56 C, shown as -20. A direction or speed of -1 is left out.
// Temperature code 7 hides the temperature. Lines end in CR LF, a blank line closes a non-empty
// description, and nothing heard adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescribeWeatherTest,
    ::testing::Values(
        DescribeCase{"Defaults", 220, 4, 77, -1, -1,
                     "\r\nDirection=220\xB0\r\nWindSpeed:6Km/h\r\nTemp:25C\xB0\r\n\r\n"},
        DescribeCase{"MilesAndFahrenheit", 220, 4, 77, 3, 1,
                     "\r\nDirection=220\xB0\r\nWindSpeed:4Miles/h\r\nTemp:77F\xB0\r\n\r\n"},
        DescribeCase{"KnotsSettingShowsMph", 0, 10, 32, 4, 0,
                     "\r\nDirection=0\xB0\r\nWindSpeed:10Miles/h\r\nTemp:0C\xB0\r\n\r\n"},
        DescribeCase{"BelowZeroFahrenheitShown", -1, -1, -5, 2, 0, "\r\nTemp:-20C\xB0\r\n\r\n"},
        DescribeCase{"OtherTemperatureCodeHidesIt", 90, -1, 50, 2, 7,
                     "\r\nDirection=90\xB0\r\n\r\n"},
        DescribeCase{"NothingHeard", -1, -1, WeatherInfo::kNoTemperature, -1, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vuzeve
