#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "aprs/weatherinfo.h"
#include "base/profile.h"

namespace vuzeve {

// Parses the weather data that follows a weather station's symbol:
// "ddd/sss" wind, then fields such as g (gust), t (temperature), r/p/P (rain), h, b, S.
class WeatherReport {
public:
    static constexpr int32_t kNone = -1;
    static constexpr double kNoTemperature = -50000.0;
    static constexpr double kNoDerived = -1.0;
    static constexpr size_t kMaxText = 999;  // longer input is cut (only the comment suffers)

    explicit WeatherReport(std::string_view text);

    // 1 when the text was taken; 0 when it is shorter than 7 characters or does not start
    // with the "ddd/sss" wind field (digits, or dots or blanks for no data).
    int Parse();

    const std::string& Text() const { return m_text; }
    const std::string& Comment() const { return m_comment; }
    const std::string& ProgramName() const { return m_programName; }
    int32_t WindDirection() const { return m_windDirection; }
    int32_t WindSpeed() const { return m_windSpeed; }
    int32_t Gust() const { return m_gust; }
    double Temperature() const { return m_temperature; }
    int32_t RainHour() const { return m_rainHour; }
    int32_t Rain24h() const { return m_rain24h; }
    int32_t RainMidnight() const { return m_rainMidnight; }
    int32_t Humidity() const { return m_humidity; }
    int32_t Barometer() const { return m_barometer; }
    int32_t Reserved1() const { return m_reserved1; }
    int32_t Reserved2() const { return m_reserved2; }
    // Derived values; kNoDerived when the report has no temperature or no defined value.
    double WindChill() const { return m_windChill; }
    double DewPoint() const { return m_dewPoint; }
    double HeatIndex() const { return m_heatIndex; }

    // Copies the parsed values into a station's weather record.
    void CopyTo(WeatherInfo& info) const;

private:
    std::string m_text;
    std::string m_comment;
    std::string m_programName = "Unknown Program!";
    int32_t m_windDirection = kNone;
    int32_t m_windSpeed = kNone;
    int32_t m_gust = kNone;
    double m_temperature = kNoTemperature;
    int32_t m_rainHour = kNone;
    int32_t m_rain24h = kNone;
    int32_t m_rainMidnight = kNone;
    int32_t m_humidity = kNone;
    int32_t m_barometer = kNone;
    int32_t m_reserved1 = kNone;
    int32_t m_reserved2 = kNone;
    double m_windChill = kNoDerived;
    double m_dewPoint = kNoDerived;
    double m_heatIndex = kNoDerived;
};

// Dew point in degrees Fahrenheit of air at `temperatureF` and `humidity` percent; -1.0 when
// it is not defined (humidity outside 1..100, temperature outside the formulas' range, or no
// convergence).
double DewPoint(double temperatureF, int humidity);

// Parses `text` and, when it was taken, copies the result into `info` and returns true; the
// caller then makes the station a weather station. On false `info` is unchanged.
bool ApplyWeather(std::string_view text, WeatherInfo& info);

// Weather behind a compressed position: the wind travels in the position's course/speed bytes
// (degrees, knots) and the lettered fields ("g005t077...") follow the compression type byte.
// Taken when there is a wind or the fields start with a known field letter; the wind speed is
// stored in mph like every other report's. Without a wind, direction and speed stay none.
bool ApplyCompressedWeather(std::optional<int> windDirection, std::optional<double> windKnots,
                            std::string_view fields, WeatherInfo& info);

// Appends the short weather summary ("\r\n" + lines + "\r\n") to `out` and returns the number
// of characters added (0 when there is nothing to say). Units follow SPEED_FORMAT and
// TEMPERATURE_FORMAT, read now.
size_t DescribeWeather(const WeatherInfo& info, const Profile& profile, std::string& out);

}  // namespace vuzeve
