#include "aprs/weatherreport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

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

// The dew point by a Newton iteration on the saturation pressure.
double ComputeDewPoint(double temperatureF, int humidity) {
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

}  // namespace

double DewPoint(double temperatureF, int humidity) {
    if (humidity < 1 || humidity > 100 || !std::isfinite(temperatureF)) {
        return WeatherReport::kNoDerived;
    }
    // Weather stations repeat their readings, and many share them: the iteration below costs
    // some twenty exp/pow calls, a remembered result one probe (the function is pure, so a
    // hit gives the very same value).
    struct Remembered {
        uint64_t temperatureBits = 0;
        int humidity = 0;  // 0: empty
        double dewPoint = 0.0;
    };
    thread_local std::array<Remembered, 256> remembered{};
    uint64_t bits = 0;
    std::memcpy(&bits, &temperatureF, sizeof bits);
    const uint64_t mixed = (bits + static_cast<uint64_t>(humidity)) * 0x9e3779b97f4a7c15ULL;
    Remembered& slot = remembered[static_cast<size_t>(mixed >> 56)];
    if (slot.humidity == humidity && slot.temperatureBits == bits) {
        return slot.dewPoint;
    }
    const double dewPoint = ComputeDewPoint(temperatureF, humidity);
    slot = {bits, humidity, dewPoint};
    return dewPoint;
}

namespace {

// The values of one report, parsed straight from the received text: a station's weather is
// updated for every weather frame heard, without a copy of the text or a string made.
struct WeatherValues {
    const char* programName = "Unknown Program!";
    int32_t windDirection = WeatherReport::kNone;
    int32_t windSpeed = WeatherReport::kNone;
    int32_t gust = WeatherReport::kNone;
    double temperature = WeatherReport::kNoTemperature;
    int32_t rainHour = WeatherReport::kNone;
    int32_t rain24h = WeatherReport::kNone;
    int32_t rainMidnight = WeatherReport::kNone;
    int32_t humidity = WeatherReport::kNone;
    int32_t barometer = WeatherReport::kNone;
    double windChill = WeatherReport::kNoDerived;
    double dewPoint = WeatherReport::kNoDerived;
    double heatIndex = WeatherReport::kNoDerived;
    size_t commentAt = 0;  // where the text behind the fields starts
};

// The received text as a report holds it: up to an embedded zero, at most kMaxText characters.
std::string_view ReportText(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    return text.substr(0, WeatherReport::kMaxText);
}

void ComputeDerived(WeatherValues& v) {
    if (v.temperature == WeatherReport::kNoTemperature) {
        return;  // nothing to derive from; the none values stay
    }
    const double t = v.temperature;
    if (v.windSpeed <= 3) {
        v.windChill = t;
    } else {
        const double speed = v.windSpeed;
        v.windChill = (3.71 * std::sqrt(speed) + 5.81 - 0.25 * speed) * (t - 91.4) * 0.0817 + 91.4;
    }
    v.dewPoint = DewPoint(t, v.humidity);
    if (t >= 80.0 && v.humidity >= 40) {
        const double r = v.humidity;
        v.heatIndex = -42.379 + 2.04901523 * t + 10.14333127 * r - 0.22475541 * t * r -
                      6.83783e-3 * t * t - 5.481717e-2 * r * r + 1.22874e-3 * t * t * r +
                      8.5282e-4 * t * r * r - 1.99e-6 * t * t * r * r;
    } else {
        v.heatIndex = t;
    }
}

// False when the text is shorter than 7 characters or does not start with the wind field.
bool ParseWeatherValues(std::string_view text, WeatherValues& v) {
    // Without the wind field this is a comment behind a weather symbol, not a report:
    // reading it would show a calm wind from north that nobody measured.
    if (text.size() < 7 || !StartsWithWind(text)) {
        return false;
    }
    v.windDirection = ReadLeadingInt(text, 0);
    v.windSpeed = ReadLeadingInt(text, 4);
    size_t pos = 7;
    bool walking = true;
    // A field's width is fixed; a field cut off by the end of the text ends the walk.
    while (walking && pos < text.size()) {
        switch (text[pos]) {
            case 'P':
                v.rainMidnight = ReadLeadingInt(text, pos + 1);
                pos += 4;
                break;
            case 'S':
                v.programName = ProgramFromCode(pos + 1 < text.size() ? text[pos + 1] : '\0');
                pos += 2;
                break;
            case 'b':
                v.barometer = ReadLeadingInt(text, pos + 1);
                pos += 6;
                break;
            case 'g':
                v.gust = ReadLeadingInt(text, pos + 1);
                pos += 4;
                break;
            case 'h':
                v.humidity = ReadLeadingInt(text, pos + 1);
                // Two digits cannot say 100 %, so "h00" stands for it.
                if (text.substr(pos + 1, 2) == "00") {
                    v.humidity = 100;
                }
                pos += 3;
                break;
            case 'p':
                v.rain24h = ReadLeadingInt(text, pos + 1);
                pos += 4;
                break;
            case 'r':
                v.rainHour = ReadLeadingInt(text, pos + 1);
                pos += 4;
                break;
            case 't':
                v.temperature = ReadLeadingFraction(text, pos + 1, kTemperatureLimit);
                pos += 4;
                break;
            default:
                walking = false;
                break;
        }
    }
    v.commentAt = std::min(pos, text.size());
    ComputeDerived(v);
    return true;
}

// The station's record of a report; its program name is assigned in place (no allocation
// once the record holds one).
void CopyValues(const WeatherValues& v, int32_t reserved1, int32_t reserved2, WeatherInfo& info) {
    info.programName.assign(
        std::string_view(v.programName).substr(0, WeatherInfo::kProgramNameField - 1));
    info.windDirection = v.windDirection;
    info.windSpeed = v.windSpeed;
    info.gust = v.gust;
    info.temperature = TruncateToInt(v.temperature);
    info.rainHour = v.rainHour;
    info.rain24h = v.rain24h;
    info.rainMidnight = v.rainMidnight;
    info.humidity = v.humidity;
    info.barometer = v.barometer;
    info.reserved1 = reserved1;
    info.reserved2 = reserved2;
    info.dewPoint = v.dewPoint;
    info.windChill = v.windChill;
    info.heatIndex = TruncateToInt(v.heatIndex);
}

}  // namespace

WeatherReport::WeatherReport(std::string_view text) : m_text(ReportText(text)) {}

int WeatherReport::Parse() {
    WeatherValues v;
    if (!ParseWeatherValues(m_text, v)) {
        return 0;
    }
    m_programName = v.programName;
    m_windDirection = v.windDirection;
    m_windSpeed = v.windSpeed;
    m_gust = v.gust;
    m_temperature = v.temperature;
    m_rainHour = v.rainHour;
    m_rain24h = v.rain24h;
    m_rainMidnight = v.rainMidnight;
    m_humidity = v.humidity;
    m_barometer = v.barometer;
    m_windChill = v.windChill;
    m_dewPoint = v.dewPoint;
    m_heatIndex = v.heatIndex;
    m_comment = m_text.substr(v.commentAt);
    return 1;
}

void WeatherReport::CopyTo(WeatherInfo& info) const {
    WeatherValues v;
    v.programName = m_programName.c_str();
    v.windDirection = m_windDirection;
    v.windSpeed = m_windSpeed;
    v.gust = m_gust;
    v.temperature = m_temperature;
    v.rainHour = m_rainHour;
    v.rain24h = m_rain24h;
    v.rainMidnight = m_rainMidnight;
    v.humidity = m_humidity;
    v.barometer = m_barometer;
    v.windChill = m_windChill;
    v.dewPoint = m_dewPoint;
    v.heatIndex = m_heatIndex;
    CopyValues(v, m_reserved1, m_reserved2, info);
}

bool ApplyWeather(std::string_view text, WeatherInfo& info) {
    WeatherValues v;
    if (!ParseWeatherValues(ReportText(text), v)) {
        return false;
    }
    CopyValues(v, WeatherReport::kNone, WeatherReport::kNone, info);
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
