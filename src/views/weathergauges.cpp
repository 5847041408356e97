/*
 * Turns a station's last weather report into the settings of the dialog's nine thermometers, plus
 * the wind caption and the compass direction. The four temperature gauges come from one table,
 * converted from Fahrenheit when Celsius is asked for. Humidity and pressure are set one by one.
 * The three rain gauges come from a second table, and their scale tops grow with the value. Each
 * gauge's hasValue follows whether the report carried that reading.
 */
#include "views/weathergauges.h"

#include "aprs/coordinates.h"
#include "aprs/units.h"
#include "aprs/weatherinfo.h"

namespace vuzeve {

namespace {

constexpr int32_t kFahrenheitMin = -4;
constexpr int32_t kFahrenheitMax = 158;
constexpr int32_t kCelsiusMin = -20;
constexpr int32_t kCelsiusMax = 70;
constexpr int32_t kPressureMin = 900;
constexpr int32_t kPressureMax = 1100;
constexpr int32_t kRainFloor = 50;
constexpr int32_t kRainHeadroom = 10;

std::string WithUnit(std::string_view name, std::string_view unit) {
    return std::string(name) + '(' + std::string(unit) + ')';
}

}  // namespace

int32_t RainScaleTop(double shown) {
    // Below 50 the top stays at 50, so 37.9 gives 50. From 50 up it is the whole part plus 10, so
    // 63.2 gives 73.
    const int32_t whole = TruncateToInt(shown);
    return whole < kRainFloor ? kRainFloor : whole + kRainHeadroom;
}

WeatherGauges BuildWeatherGauges(const WeatherInfo& weather, int temperatureFormat,
                                 int rainFormat) {
    WeatherGauges gauges;
    auto& t = gauges.thermometers;

    const bool fahrenheit = temperatureFormat == kUnitFahrenheit;
    const std::string degrees = std::string(1, kDegreeSign) + (fahrenheit ? "F" : "C");
    const auto temperature = [&](double f) {
        // The factor is 5/9: 212 °F gives (212 - 32) × 5/9 = 100 °C.
        return fahrenheit ? f : (f - 32.0) * 0.5555555555555556;
    };
    // Wind chill and heat index are shown whenever there is a temperature; dew point also needs
    // humidity.
    const bool hasTemperature = weather.temperature != WeatherInfo::kNoTemperature;
    const bool hasHumidity = weather.humidity != WeatherInfo::kNone;
    const struct {
        WeatherGauges::Gauge gauge;
        const char* name;
        double fahrenheitValue;
        bool fahrenheitDecimal;
        bool valid;
    } temperatures[] = {
        {WeatherGauges::kTemperature, "Temper ", static_cast<double>(weather.temperature), false,
         hasTemperature},
        {WeatherGauges::kWindChill, "Chilly", weather.windChill, true, hasTemperature},
        {WeatherGauges::kDewPoint, "DewPoint", weather.dewPoint, true,
         hasTemperature && hasHumidity},
        {WeatherGauges::kHeatIndex, "HeatIdx", static_cast<double>(weather.heatIndex), false,
         hasTemperature},
    };
    for (const auto& entry : temperatures) {
        ThermometerSettings& gauge = t[entry.gauge];
        gauge.caption = WithUnit(entry.name, degrees);
        // Fahrenheit and Celsius get separate fixed scales, so a reading outside them is clamped
        // at the edge when laid out.
        gauge.minimum = fahrenheit ? kFahrenheitMin : kCelsiusMin;
        gauge.maximum = fahrenheit ? kFahrenheitMax : kCelsiusMax;
        gauge.value = temperature(entry.fahrenheitValue);
        // Celsius values are converted and so carry fractions, which is why they show one decimal.
        // Fahrenheit uses each table entry's own choice.
        gauge.oneDecimal = fahrenheit ? entry.fahrenheitDecimal : true;
        gauge.hasValue = entry.valid;
    }

    ThermometerSettings& humidity = t[WeatherGauges::kHumidity];
    humidity.caption = "Humidity (%)";
    // Humidity keeps the default 0 to 100 scale from ThermometerSettings.
    humidity.value = weather.humidity;
    humidity.hasValue = hasHumidity;
    humidity.colours = WeatherGauges::kHumidityColours;

    ThermometerSettings& pressure = t[WeatherGauges::kPressure];
    pressure.caption = "Pressure(Hpa)";
    pressure.minimum = kPressureMin;
    pressure.maximum = kPressureMax;
    // A reading of 10132 tenths is shown as 1013 hPa on the 900 to 1100 scale.
    pressure.value = weather.barometer / 10;  // tenths of hPa, whole hPa shown
    pressure.hasValue = weather.barometer != WeatherInfo::kNone;
    pressure.colours = WeatherGauges::kGreenColours;

    const bool millimetres = rainFormat == kUnitMm;
    const struct {
        WeatherGauges::Gauge gauge;
        const char* name;
        int32_t hundredths;
    } rains[] = {
        {WeatherGauges::kRainHour, "Hour", weather.rainHour},
        {WeatherGauges::kRain24h, "24h", weather.rain24h},
        {WeatherGauges::kRainToday, "Today", weather.rainMidnight},
    };
    for (const auto& entry : rains) {
        ThermometerSettings& gauge = t[entry.gauge];
        gauge.caption = WithUnit(entry.name, millimetres ? "mm" : "in/100");
        // The scale top is taken from the converted value, so it follows the unit shown rather
        // than the stored hundredths.
        gauge.value = RainForDisplay(entry.hundredths, rainFormat);
        gauge.minimum = 0;
        gauge.maximum = RainScaleTop(gauge.value);
        gauge.oneDecimal = millimetres;
        // Validity is tested on the raw hundredths, not on the converted value.
        gauge.hasValue = entry.hundredths != WeatherInfo::kNone;
        gauge.colours = WeatherGauges::kGreenColours;
    }

    gauges.windCaption = weather.windSpeed == WeatherInfo::kNone
                             ? std::string("WindSpd:--mph")
                             : "WindSpd:" + std::to_string(weather.windSpeed) + "mph";
    // A calm wind has no direction to show.
    gauges.windDirection = weather.windSpeed != 0 ? weather.windDirection : -1;
    return gauges;
}

}  // namespace vuzeve
