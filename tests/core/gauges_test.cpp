/*
 * Checks the layout and value code behind three kinds of gauges: the thermometer column, the
 * compass needle and the set of gauges in the weather dialog. LayOutThermometer turns
 * ThermometerSettings and a GaugeRect into pixel positions for the column top, the value text,
 * scale ticks, labels and caption. NeedleFor turns a direction in degrees into the needle's end
 * point and outline, or nothing for a negative direction. BuildWeatherGauges turns a WeatherInfo
 * and two unit codes into thermometer settings, a wind caption and a needle direction. The weather
 * tests feed those settings back into LayOutThermometer, so both are checked together.
 */
#include <gtest/gtest.h>

#include <string>

#include "aprs/weatherinfo.h"
#include "views/directiongauge.h"
#include "views/thermometergauge.h"
#include "views/weathergauges.h"

namespace vuzeve {
namespace {

// ---- Thermometer ----

struct ThermometerCase {
    const char* name;
    GaugeRect rect;
    int32_t minimum;
    int32_t maximum;
    double value;
    bool oneDecimal;
    // level is the column's height in pixels above the scale bottom, and mercuryTop is the scale
    // bottom minus level. On kGauge the scale bottom is 124, so level 50 puts the top at 74.
    int level;
    int mercuryTop;
    std::string valueText;
    bool textAbove;  // the value text stands above the top of the column
};

class ThermometerLayoutTest : public ::testing::TestWithParam<ThermometerCase> {};

TEST_P(ThermometerLayoutTest, ColumnAndValue) {
    const ThermometerCase& c = GetParam();
    ThermometerSettings settings;
    settings.minimum = c.minimum;
    settings.maximum = c.maximum;
    settings.value = c.value;
    settings.oneDecimal = c.oneDecimal;
    const ThermometerLayout layout = LayOutThermometer(settings, c.rect);
    EXPECT_EQ(layout.level, c.level);
    EXPECT_EQ(layout.mercuryTop, c.mercuryTop);
    EXPECT_EQ(layout.valueText.text, c.valueText);
    // The value text sits just above the column top while the column reaches at most half the
    // scale, and just below it beyond that: level 50 of 100 is above, 51 below.
    if (c.textAbove) {
        EXPECT_EQ(layout.valueText.bottom, c.mercuryTop - 1);
    } else {
        EXPECT_EQ(layout.valueText.top, c.mercuryTop + 1);
    }
    EXPECT_EQ(layout.valueText.bottom - layout.valueText.top, 12);
    // Never outside the gauge.
    EXPECT_GE(layout.valueText.top, c.rect.top);
    EXPECT_LE(layout.valueText.bottom, c.rect.bottom);
}

// A gauge 135 pixels tall has a scale of exactly 100 pixels (24 above, 11 below).
constexpr GaugeRect kGauge{0, 0, 75, 135};

// 120 on a 0..100 scale is clamped to level 100 and shows "100", and -50000 shows the minimum
// "-20.0". 1013 on 900..1100 gives 56.5, truncated to 56. Offset: 9.144 of 50 on a 115-pixel scale
// is 21.04, so level 21 and top 20 + 24 + 115 - 21 = 138. An equal minimum and maximum give level
// 0 and show the minimum.
INSTANTIATE_TEST_SUITE_P(
    Values, ThermometerLayoutTest,
    ::testing::Values(
        ThermometerCase{"Middle", kGauge, 0, 100, 50.0, false, 50, 74, "50", true},
        ThermometerCase{"Minimum", kGauge, 0, 100, 0.0, false, 0, 124, "0", true},
        ThermometerCase{"Maximum", kGauge, 0, 100, 100.0, false, 100, 24, "100", false},
        ThermometerCase{"AboveScaleClamped", kGauge, 0, 100, 120.0, false, 100, 24, "100", false},
        ThermometerCase{"BelowScaleClamped", kGauge, -20, 70, -50000.0, true, 0, 124, "-20.0",
                        true},
        ThermometerCase{"LevelTruncated", kGauge, 900, 1100, 1013.0, false, 56, 68, "1013", false},
        ThermometerCase{"OneDecimal", kGauge, -20, 70, 25.0, true, 50, 74, "25.0", true},
        ThermometerCase{"NoDecimalsRounds", kGauge, -4, 158, 77.6, false, 50, 74, "78", true},
        ThermometerCase{"JustAboveHalf", kGauge, 0, 100, 51.0, false, 51, 73, "51", false},
        // Placed anywhere: every position counts from the rectangle's own edges.
        ThermometerCase{"OffsetRectangle", GaugeRect{10, 20, 90, 170}, 0, 50, 9.144, true, 21, 138,
                        "9.1", true},
        ThermometerCase{"EmptyScale", kGauge, 10, 10, 12.0, false, 0, 124, "10", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThermometerLayout, ScaleTicksLabelsAndCaption) {
    ThermometerSettings settings;
    settings.minimum = -4;
    settings.maximum = 158;
    settings.caption = "Temper (F)";
    const GaugeRect rect{10, 20, 90, 170};  // 150 tall: a 115-pixel scale
    const ThermometerLayout layout = LayOutThermometer(settings, rect);

    // Positions count from the rectangle: the caption starts 2 below its top and ends 5 short of
    // its right edge. The scale runs from y 44 (20 + 24) down to 159 (44 + 115).
    EXPECT_EQ(layout.caption.top, 22);
    EXPECT_EQ(layout.caption.bottom, 34);
    EXPECT_EQ(layout.caption.right, 85);
    EXPECT_EQ(layout.caption.text, "Temper (F)");
    EXPECT_EQ(layout.tubeX, 70);
    EXPECT_EQ(layout.tubeTop, 35);
    EXPECT_EQ(layout.tickLeft, 53);
    EXPECT_EQ(layout.tickRight, 57);

    const struct {
        const char* name;
        int y;
        int top;
        int bottom;
        std::string text;
    } ticks[] = {
        {"Minimum", 159, 153, 164, "-4"},
        {"Maximum", 44, 38, 50, "158"},
        // 44 + 115 / 2; (158 - -4) / 2 + -4
        {"Middle", 101, 95, 107, "77"},
    };
    // Index 0 is the minimum, 1 the maximum and 2 the middle, in that order in tickY, labels and
    // labelCovered.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.tickY[i], ticks[i].y) << ticks[i].name;
        EXPECT_EQ(layout.labels[i].top, ticks[i].top) << ticks[i].name;
        EXPECT_EQ(layout.labels[i].bottom, ticks[i].bottom) << ticks[i].name;
        EXPECT_EQ(layout.labels[i].right, 50) << ticks[i].name;
        EXPECT_EQ(layout.labels[i].text, ticks[i].text) << ticks[i].name;
    }
}

TEST(ThermometerLayout, ALabelUnderTheValueIsLeftOut) {
    const struct {
        const char* name;
        double value;
        std::array<bool, 3> covered;  // minimum, maximum, middle
    } cases[] = {
        {"AtTheBottom", 0.0, {true, false, false}},    // value band 111..123, label 118..129
        {"LowButClear", 20.0, {false, false, false}},  // 91..103
        {"AtTheMiddle", 50.0, {false, false, true}},   // 61..73, label 68..80
        {"AtTheTop", 100.0, {false, true, false}},     // 25..37, label 18..30
    };
    for (const auto& c : cases) {
        ThermometerSettings settings;
        settings.value = c.value;
        EXPECT_EQ(LayOutThermometer(settings, kGauge).labelCovered, c.covered) << c.name;
        // Without a value there is no value text, so no label is ever covered.
        settings.hasValue = false;
        EXPECT_EQ(LayOutThermometer(settings, kGauge).labelCovered,
                  (std::array<bool, 3>{false, false, false}))
            << c.name;
    }
}

TEST(ThermometerLayout, AReadingNeverSentShowsNoColumnAndNoValue) {
    ThermometerSettings settings;
    settings.value = 60.0;
    settings.hasValue = false;
    // hasValue false wins over the stored 60: the column is empty and no value text is shown.
    const ThermometerLayout layout = LayOutThermometer(settings, kGauge);
    EXPECT_EQ(layout.level, 0);
    EXPECT_EQ(layout.valueText.text, "");
}

// ---- Compass ----

TEST(DirectionNeedle, EndPoints) {
    const struct {
        int degrees;
        bool shown;
        int x;
        int y;
    } cases[] = {
        {0, true, 47, 29},   {90, true, 82, 64},  {180, true, 47, 99}, {270, true, 12, 64},
        {45, true, 71, 39},  {135, true, 71, 88}, {225, true, 22, 88}, {315, true, 22, 39},
        {30, true, 64, 33},  {1, true, 47, 29},   {359, true, 46, 29}, {360, true, 47, 29},
        {450, true, 82, 64}, {-1, false, 0, 0},   {-90, false, 0, 0},
    };
    // The dial centre is (47, 64) and the needle is 35 long; degrees count clockwise from up and
    // wrap past 360. The end is truncated, e.g. 45 degrees gives x 47 + 24.7 = 71.7, shown as 71.
    // Any negative direction gives no needle.
    for (const auto& c : cases) {
        const std::optional<DirectionNeedle> needle = NeedleFor(c.degrees);
        ASSERT_EQ(needle.has_value(), c.shown) << c.degrees;
        if (needle) {
            EXPECT_EQ(needle->endX, c.x) << c.degrees;
            EXPECT_EQ(needle->endY, c.y) << c.degrees;
        }
    }
}

TEST(DirectionNeedle, ArrowHeadIsEightWideOverTheLastFifth) {
    const std::optional<DirectionNeedle> needle = NeedleFor(90);
    ASSERT_TRUE(needle);
    using Point = DirectionNeedle::Point;
    // Pointing east: the head's base stands 7 pixels before the tip, 4 either side.
    EXPECT_EQ(needle->outline[3], (Point{82.0, 64.0}));
    EXPECT_DOUBLE_EQ(needle->outline[2].x, 75.0);
    EXPECT_DOUBLE_EQ(needle->outline[4].x, 75.0);
    EXPECT_DOUBLE_EQ(std::abs(needle->outline[2].y - needle->outline[4].y), 8.0);
    // The shaft starts at the dial's centre.
    EXPECT_DOUBLE_EQ(needle->outline[0].x, 47.0);
    EXPECT_DOUBLE_EQ(needle->outline[6].x, 47.0);
}

// ---- The weather dialog's gauges ----

WeatherInfo Weather() {
    // Temperatures are in Fahrenheit, so 77 shows 25.0 in Celsius. The barometer is in tenths of
    // hectopascals, so 10132 shows 1013. Rain is in hundredths of an inch, so 36 shows 9.1 mm.
    WeatherInfo w;
    w.temperature = 77;
    w.windChill = 77.01;
    w.dewPoint = 56.84;
    w.heatIndex = 77;
    w.humidity = 50;
    w.barometer = 10132;
    w.rainHour = 36;
    w.rain24h = 612;
    w.rainMidnight = 0;
    w.windSpeed = 4;
    w.windDirection = 220;
    return w;
}

struct GaugeCase {
    const char* name;
    WeatherInfo weather;
    int temperatureFormat;
    int rainFormat;
    WeatherGauges::Gauge gauge;
    std::string caption;
    int32_t minimum;
    int32_t maximum;
    std::string shown;  // the value text
};

class WeatherGaugeTest : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(WeatherGaugeTest, CaptionScaleAndValue) {
    const GaugeCase& c = GetParam();
    // Temperature code 1 selects Fahrenheit and any other code Celsius; rain code 16 gives
    // millimetres and 17 hundredths of an inch.
    const WeatherGauges gauges = BuildWeatherGauges(c.weather, c.temperatureFormat, c.rainFormat);
    const ThermometerSettings& gauge = gauges.thermometers[c.gauge];
    EXPECT_EQ(gauge.caption, c.caption);
    EXPECT_EQ(gauge.minimum, c.minimum);
    EXPECT_EQ(gauge.maximum, c.maximum);
    EXPECT_EQ(LayOutThermometer(gauge, kGauge).valueText.text, c.shown);
}

// A pointer to member lets one helper change any int32_t field of the base report.
WeatherInfo With(int32_t WeatherInfo::*field, int32_t value) {
    WeatherInfo w = Weather();
    w.*field = value;
    return w;
}

// A rain value of 50 or more raises the scale maximum to 10 above it: 612 gives 622, 155.4 mm
// gives 165, 50 gives 60, while 49 keeps 50. Wind chill shows one decimal in both units, heat
// index only in Celsius.
INSTANTIATE_TEST_SUITE_P(
    Report, WeatherGaugeTest,
    ::testing::Values(
        GaugeCase{"TemperatureCelsius", Weather(), 0, 17, WeatherGauges::kTemperature,
                  "Temper (\xB0"
                  "C)",
                  -20, 70, "25.0"},
        GaugeCase{"TemperatureFahrenheit", Weather(), 1, 17, WeatherGauges::kTemperature,
                  "Temper (\xB0"
                  "F)",
                  -4, 158, "77"},
        GaugeCase{"AnyOtherCodeIsCelsius", Weather(), 7, 17, WeatherGauges::kTemperature,
                  "Temper (\xB0"
                  "C)",
                  -20, 70, "25.0"},
        GaugeCase{"WindChillOneDecimalInFahrenheit", Weather(), 1, 17, WeatherGauges::kWindChill,
                  "Chilly(\xB0"
                  "F)",
                  -4, 158, "77.0"},
        GaugeCase{"DewPointCelsius", Weather(), 0, 17, WeatherGauges::kDewPoint,
                  "DewPoint(\xB0"
                  "C)",
                  -20, 70, "13.8"},
        GaugeCase{"HeatIndexWholeInFahrenheit", Weather(), 1, 17, WeatherGauges::kHeatIndex,
                  "HeatIdx(\xB0"
                  "F)",
                  -4, 158, "77"},
        GaugeCase{"HeatIndexOneDecimalInCelsius", Weather(), 0, 17, WeatherGauges::kHeatIndex,
                  "HeatIdx(\xB0"
                  "C)",
                  -20, 70, "25.0"},
        GaugeCase{"Humidity", Weather(), 1, 17, WeatherGauges::kHumidity, "Humidity (%)", 0, 100,
                  "50"},
        GaugeCase{"HumidityAboveScale", With(&WeatherInfo::humidity, 120), 1, 17,
                  WeatherGauges::kHumidity, "Humidity (%)", 0, 100, "100"},
        GaugeCase{"PressureWholeHectopascals", Weather(), 1, 17, WeatherGauges::kPressure,
                  "Pressure(Hpa)", 900, 1100, "1013"},
        GaugeCase{"RainHourMillimetres", Weather(), 1, 16, WeatherGauges::kRainHour, "Hour(mm)", 0,
                  50, "9.1"},
        GaugeCase{"RainHourHundredths", Weather(), 1, 17, WeatherGauges::kRainHour, "Hour(in/100)",
                  0, 50, "36"},
        GaugeCase{"Rain24hScaleGrows", Weather(), 1, 17, WeatherGauges::kRain24h, "24h(in/100)", 0,
                  622, "612"},
        GaugeCase{"Rain24hMillimetres", Weather(), 1, 16, WeatherGauges::kRain24h, "24h(mm)", 0,
                  165, "155.4"},
        GaugeCase{"RainExactlyFifty", With(&WeatherInfo::rainMidnight, 50), 1, 17,
                  WeatherGauges::kRainToday, "Today(in/100)", 0, 60, "50"},
        GaugeCase{"RainJustBelowFifty", With(&WeatherInfo::rainMidnight, 49), 1, 17,
                  WeatherGauges::kRainToday, "Today(in/100)", 0, 50, "49"},
        // Readings the station never sent show no value rather than a scale end.
        GaugeCase{"NoTemperature", With(&WeatherInfo::temperature, WeatherInfo::kNoTemperature), 0,
                  17, WeatherGauges::kWindChill,
                  "Chilly(\xB0"
                  "C)",
                  -20, 70, ""},
        GaugeCase{"NoHumidityNoDewPoint", With(&WeatherInfo::humidity, WeatherInfo::kNone), 0, 17,
                  WeatherGauges::kDewPoint,
                  "DewPoint(\xB0"
                  "C)",
                  -20, 70, ""},
        GaugeCase{"NoPressure", With(&WeatherInfo::barometer, WeatherInfo::kNone), 0, 17,
                  WeatherGauges::kPressure, "Pressure(Hpa)", 900, 1100, ""},
        GaugeCase{"NoRain", With(&WeatherInfo::rainHour, WeatherInfo::kNone), 0, 16,
                  WeatherGauges::kRainHour, "Hour(mm)", 0, 50, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeatherGauges, Colours) {
    const WeatherGauges gauges = BuildWeatherGauges(Weather(), 1, 17);
    // Humidity has its own colours, every gauge from kPressure on is green, and the rest use the
    // default colours, so the order of the gauge indices matters.
    for (int i = 0; i < WeatherGauges::kGaugeCount; ++i) {
        const auto expected =
            i == WeatherGauges::kHumidity
                ? WeatherGauges::kHumidityColours
                : (i >= WeatherGauges::kPressure ? WeatherGauges::kGreenColours
                                                 : ThermometerSettings::kDefaultColours);
        EXPECT_EQ(gauges.thermometers[static_cast<size_t>(i)].colours, expected) << i;
    }
    EXPECT_EQ(WeatherGauges::kHumidityColours[0], 0x56391E);
    EXPECT_EQ(WeatherGauges::kGreenColours[3], 0x007802);
    EXPECT_EQ(ThermometerSettings::kDefaultColours[1], 0xAAA5FF);
}

TEST(WeatherGauges, Wind) {
    const struct {
        const char* name;
        int32_t speed;
        int32_t direction;
        std::string caption;
        int needle;
    } cases[] = {
        {"Blowing", 4, 220, "WindSpd:4mph", 220},
        {"CalmHasNoNeedle", 0, 220, "WindSpd:0mph", -1},
        {"NoDirection", 12, WeatherInfo::kNone, "WindSpd:12mph", -1},
        {"NoSpeed", WeatherInfo::kNone, 90, "WindSpd:--mph", 90},
    };
    // A zero speed or a missing direction hides the needle (-1). A missing speed shows "--" but
    // keeps the needle.
    for (const auto& c : cases) {
        WeatherInfo w = Weather();
        w.windSpeed = c.speed;
        w.windDirection = c.direction;
        const WeatherGauges gauges = BuildWeatherGauges(w, 1, 17);
        EXPECT_EQ(gauges.windCaption, c.caption) << c.name;
        EXPECT_EQ(gauges.windDirection, c.needle) << c.name;
    }
}

}  // namespace
}  // namespace vuzeve
