#include "aprs/weatherreport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "aprs/coordinates.h"
#include "aprs/decimaltext.h"
#include "aprs/units.h"

namespace vuzeve {
namespace {

// Readings above this are nonsense; clamping keeps every later conversion defined.
constexpr double kTemperatureLimit = 1e6;

// "ddd/sss": each place a digit, or a dot or blank for no data.
bool StartsWithWind(std::string_view text) {
    for (size_t i = 0; i < 7; ++i) {
        const char c = text[i];
        const bool ok = i == 3 ? c == '/' : IsDecimalDigit(c) || c == '.' || c == ' ';
        if (!ok) {
            return false;
        }
    }
    return true;
}

const char* ProgramFromCode(char code) {
    switch (code) {
        case 'M':
            return "MacAPRS";
        case 'S':
            return "APRS+SA";
        case 'W':
            return "WinAPRS";
        case 'X':
            return "X-APRS";
        case 'd':
            return "APRSdos";
        case 'p':
            return "PocketAPRS";
        default:
            return "Unknown Program!";
    }
}

// Saturation vapour pressure in Pa at `kelvin`: over ice below freezing, over water (the
// industrial steam formulation) above; outside 173..678 K the formulas do not hold.
double SaturationPressure(double kelvin) {
    if (kelvin < 173.0 || kelvin > 678.0) {
        return kelvin;
    }
    if (kelvin < 273.15) {
        return std::exp(-5866.6426 / kelvin + 22.32870244 + 0.0139387003 * kelvin -
                        3.4262402e-5 * kelvin * kelvin + 2.7040955e-8 * kelvin * kelvin * kelvin +
                        0.67063522 * std::log(kelvin));
    }
    constexpr double n[10] = {
        1167.0521452767, -724213.16703206, -17.073846940092, 12020.82470247,    -3232555.0322333,
        14.91510861353,  -4823.2657361591, 405113.40542057,  -0.23855557567849, 650.17534844798};
    const double theta = kelvin + n[8] / (kelvin - n[9]);
    const double a = theta * theta + n[0] * theta + n[1];
    const double b = n[2] * theta * theta + n[3] * theta + n[4];
    const double c = n[5] * theta * theta + n[6] * theta + n[7];
    const double megapascal = std::pow(2.0 * c / (-b + std::sqrt(b * b - 4.0 * a * c)), 4.0);
    return megapascal * 1000000.0;
}

}  // namespace

double DewPoint(double temperatureF, int humidity) {
    if (humidity < 1 || humidity > 100 || !std::isfinite(temperatureF)) {
        return WeatherReport::kNoDerived;
    }
    const double kelvin = (temperatureF - 32.0) * 0.5555555555555556 + 273.0;
    if (kelvin < 173.0 || kelvin > 678.0) {
        return WeatherReport::kNoDerived;
    }
    const double target = SaturationPressure(kelvin) * humidity * 0.01;
    double x = kelvin;
    for (int i = 0; i < 11; ++i) {
        const double dx = 0.001 * x;
        const double ex = SaturationPressure(x);
        const double slope = SaturationPressure(x + dx) - ex;
        if (slope == 0.0 || !std::isfinite(slope)) {
            break;
        }
        const double next = x + (target - ex) * dx / slope;
        if (!std::isfinite(next) || next <= 0.0) {
            break;
        }
        if (std::fabs(next - x) / next < 0.0001) {
            return (next - 273.0) * 1.8 + 32.0;
        }
        x = next;
    }
    return WeatherReport::kNoDerived;
}

WeatherReport::WeatherReport(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    m_text = std::string(text.substr(0, kMaxText));
}

int WeatherReport::Parse() {
    const std::string_view text = m_text;
    // Without the wind field this is a comment behind a weather symbol, not a report:
    // reading it would show a calm wind from north that nobody measured.
    if (text.size() < 7 || !StartsWithWind(text)) {
        return 0;
    }
    m_windDirection = ReadLeadingInt(text, 0);
    m_windSpeed = ReadLeadingInt(text, 4);
    size_t pos = 7;
    bool walking = true;
    // A field's width is fixed; a field cut off by the end of the text ends the walk.
    while (walking && pos < text.size()) {
        switch (text[pos]) {
            case 'P':
                m_rainMidnight = ReadLeadingInt(text, pos + 1);
                pos += 4;
                break;
            case 'S':
                m_programName = ProgramFromCode(pos + 1 < text.size() ? text[pos + 1] : '\0');
                pos += 2;
                break;
            case 'b':
                m_barometer = ReadLeadingInt(text, pos + 1);
                pos += 6;
                break;
            case 'g':
                m_gust = ReadLeadingInt(text, pos + 1);
                pos += 4;
                break;
            case 'h':
                m_humidity = ReadLeadingInt(text, pos + 1);
                // Two digits cannot say 100 %, so "h00" stands for it.
                if (text.substr(pos + 1, 2) == "00") {
                    m_humidity = 100;
                }
                pos += 3;
                break;
            case 'p':
                m_rain24h = ReadLeadingInt(text, pos + 1);
                pos += 4;
                break;
            case 'r':
                m_rainHour = ReadLeadingInt(text, pos + 1);
                pos += 4;
                break;
            case 't':
                m_temperature = ReadLeadingFraction(text, pos + 1, kTemperatureLimit);
                pos += 4;
                break;
            default:
                walking = false;
                break;
        }
    }
    m_comment = std::string(text.substr(std::min(pos, text.size())));
    ComputeDerived();
    return 1;
}

void WeatherReport::ComputeDerived() {
    if (m_temperature == kNoTemperature) {
        return;  // nothing to derive from; the none values stay
    }
    const double t = m_temperature;
    if (m_windSpeed <= 3) {
        m_windChill = t;
    } else {
        const double v = m_windSpeed;
        m_windChill = (3.71 * std::sqrt(v) + 5.81 - 0.25 * v) * (t - 91.4) * 0.0817 + 91.4;
    }
    m_dewPoint = vuzeve::DewPoint(t, m_humidity);
    if (t >= 80.0 && m_humidity >= 40) {
        const double r = m_humidity;
        m_heatIndex = -42.379 + 2.04901523 * t + 10.14333127 * r - 0.22475541 * t * r -
                      6.83783e-3 * t * t - 5.481717e-2 * r * r + 1.22874e-3 * t * t * r +
                      8.5282e-4 * t * r * r - 1.99e-6 * t * t * r * r;
    } else {
        m_heatIndex = t;
    }
}

void WeatherReport::CopyTo(WeatherInfo& info) const {
    info.programName = m_programName.substr(0, WeatherInfo::kProgramNameField - 1);
    info.windDirection = m_windDirection;
    info.windSpeed = m_windSpeed;
    info.gust = m_gust;
    info.temperature = TruncateToInt(m_temperature);
    info.rainHour = m_rainHour;
    info.rain24h = m_rain24h;
    info.rainMidnight = m_rainMidnight;
    info.humidity = m_humidity;
    info.barometer = m_barometer;
    info.reserved1 = m_reserved1;
    info.reserved2 = m_reserved2;
    info.dewPoint = m_dewPoint;
    info.windChill = m_windChill;
    info.heatIndex = TruncateToInt(m_heatIndex);
}

bool ApplyWeather(std::string_view text, WeatherInfo& info) {
    WeatherReport report(text);
    if (report.Parse() == 0) {
        return false;
    }
    report.CopyTo(info);
    return true;
}

bool ApplyCompressedWeather(std::optional<int> windDirection, std::optional<double> windKnots,
                            std::string_view fields, WeatherInfo& info) {
    const bool wind = windDirection.has_value() && windKnots.has_value();
    constexpr std::string_view kFieldLetters = "PbghprtS";
    if (!wind && (fields.empty() || kFieldLetters.find(fields[0]) == std::string_view::npos)) {
        return false;
    }
    char head[32] = "   /   ";
    if (wind) {
        constexpr double kKnotsPerMph = 0.8689762;
        const int mph =
            TruncateToInt(std::lround(std::clamp(*windKnots, 0.0, 999.0) / kKnotsPerMph));
        std::snprintf(head, sizeof head, "%03d/%03d", std::clamp(*windDirection, 0, 999), mph);
    }
    WeatherInfo parsed = info;
    if (!ApplyWeather(std::string(head) + std::string(fields), parsed)) {
        return false;
    }
    if (!wind) {
        parsed.windDirection = WeatherInfo::kNone;
        parsed.windSpeed = WeatherInfo::kNone;
    }
    info = std::move(parsed);
    return true;
}

size_t DescribeWeather(const WeatherInfo& info, const Profile& profile, std::string& out) {
    std::string text;
    char line[64];
    if (info.windDirection > -1) {
        std::snprintf(line, sizeof line, "Direction=%d%c\r\n", info.windDirection, kDegreeSign);
        text += line;
    }
    if (info.windSpeed > -1) {
        const int speedFormat = profile.ReadInt(kUnitSection, kSpeedFormatKey, kDefaultSpeedFormat);
        std::snprintf(line, sizeof line,
                      WindInKmh(speedFormat) ? "WindSpeed:%dKm/h\r\n" : "WindSpeed:%dMiles/h\r\n",
                      WindSpeedForDisplay(info.windSpeed, speedFormat));
        text += line;
    }
    // Every reading but the none value is shown: a winter station at -5 F is real data.
    if (info.temperature != WeatherInfo::kNoTemperature) {
        const int temperatureFormat =
            profile.ReadInt(kUnitSection, kTemperatureFormatKey, kDefaultTemperatureFormat);
        if (temperatureFormat == kUnitCelsius) {
            const auto celsius = (int64_t{info.temperature} - 32) * 5 / 9;
            std::snprintf(line, sizeof line, "Temp:%dC%c\r\n", static_cast<int>(celsius),
                          kDegreeSign);
            text += line;
        } else if (temperatureFormat == kUnitFahrenheit) {
            std::snprintf(line, sizeof line, "Temp:%dF%c\r\n", info.temperature, kDegreeSign);
            text += line;
        }
    }
    if (text.empty()) {
        return 0;
    }
    const size_t before = out.size();
    out += "\r\n";
    out += text;
    out += "\r\n";
    return out.size() - before;
}

}  // namespace vuzeve
