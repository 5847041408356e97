#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "views/thermometergauge.h"

namespace vuzeve {

struct WeatherInfo;

// What the weather station dialog's gauges show of a station's last report, in the units
// the settings ask for: nine thermometers and the wind compass.
struct WeatherGauges {
    enum Gauge {
        kTemperature,
        kWindChill,
        kDewPoint,
        kHeatIndex,
        kHumidity,
        kPressure,
        kRainHour,
        kRain24h,
        kRainToday,
        kGaugeCount
    };

    // The dialog's own defaults: temperatures as held (Fahrenheit), rain in hundredths.
    static constexpr std::string_view kTemperatureKey = "TEMPERATURE_FORMAT";
    static constexpr int32_t kDefaultTemperatureFormat = 1;
    static constexpr std::string_view kRainKey = "RAIN_FORMAT";
    static constexpr int32_t kDefaultRainFormat = 17;

    static constexpr std::array<int32_t, 4> kHumidityColours = {0x56391E, 0xEA7374, 0xC95E56,
                                                                0x9C3838};
    static constexpr std::array<int32_t, 4> kGreenColours = {0x035306, 0x2AE524, 0x0ED00C,
                                                             0x007802};

    std::array<ThermometerSettings, kGaugeCount> thermometers{};
    std::string windCaption;  // "WindSpd:%dmph"
    int windDirection = -1;   // the compass needle; -1 for none
};

// The gauges of `weather` with TEMPERATURE_FORMAT `temperatureFormat` (1 Fahrenheit, any
// other value Celsius) and RAIN_FORMAT `rainFormat` (16 millimetres, any other value
// hundredths of an inch). Texts use the Latin-1 degree sign.
WeatherGauges BuildWeatherGauges(const WeatherInfo& weather, int temperatureFormat, int rainFormat);

// The top of a rain scale: 50 until the shown value (truncated) reaches 50, then 10 above it.
int32_t RainScaleTop(double shown);

}  // namespace vuzeve
