#include "aprs/coordinates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "aprs/decimaltext.h"

namespace vuzeve {
namespace {

constexpr double kMilesPerDegree = 69.1;
constexpr double kRadiansToDegreesExact = 57.29577951308232;

// `count` characters from `pos`, fewer at the end of the text, cut at an embedded zero.
std::string_view Group(std::string_view text, size_t pos, size_t count) {
    if (pos >= text.size()) {
        return {};
    }
    std::string_view group = text.substr(pos, count);
    return group.substr(0, group.find('\0'));
}

// Leading decimal digits of a typed group.
int LeadingNumber(std::string_view group) {
    int value = 0;
    for (char c : group) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

char CharAt(std::string_view text, size_t pos) {
    return pos < text.size() ? text[pos] : '\0';
}

struct Parsed {
    double value = 0.0;
    std::string text;
};

// An uncompressed received angle: `degreeDigits` digits of degrees at `pos`, then minutes,
// '.', hundredths and the hemisphere. Hundredths become whole seconds, truncated.
Parsed ParseReceived(std::string_view text, size_t pos, size_t degreeDigits, char negativeLetter) {
    const std::string_view degrees = Group(text, pos, degreeDigits);
    const std::string_view minutes = Group(text, pos + degreeDigits, 2);
    const std::string_view hundredths = Group(text, pos + degreeDigits + 3, 2);
    const char hemisphere = CharAt(text, pos + degreeDigits + 5);
    Parsed result;
    // Ambiguity blanks read as 0 digits, as the decoder reads them.
    result.value = ReceivedAngle(GroupNumber(degrees), GroupNumber(minutes),
                                 GroupNumber(hundredths), hemisphere == negativeLetter);
    result.text.append(degrees).append(minutes).append(".").append(hundredths);
    if (hemisphere != '\0') {
        result.text += hemisphere;
    }
    return result;
}

// "ddmm.mmH" (or "dddmm.mmH"): whole degrees, decimal minutes, hemisphere letter.
Parsed ParseTyped(std::string_view text, size_t degreeDigits, char negativeLetter) {
    Parsed result;
    result.value = LeadingNumber(Group(text, 0, degreeDigits)) +
                   ReadLeadingFraction(Group(text, degreeDigits, 5), 0, 1e6) / 60.0;
    if (CharAt(text, degreeDigits + 5) == negativeLetter) {
        result.value = -result.value;
    }
    result.text = std::string(text.substr(0, text.find('\0')));
    return result;
}

double FromParts(int degrees, double minutes, char hemisphere, char negativeLetter) {
    const double value = degrees + minutes / 60.0;
    return hemisphere == negativeLetter ? -value : value;
}

// The map's text of a whole-second position: degrees, minutes and seconds run together.
std::string SecondsText(int degrees, int minutes, int seconds, char hemisphere, bool longitude) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, longitude ? "%.3d%d.%d%c" : "%d%d.%d%c", degrees, minutes,
                  seconds, hemisphere);
    return buffer;
}

// The magnitude of an angle as whole degrees and a count of 10^-decimals of a minute (or of a
// second when `perDegree` is 3600), rounded once so that 59.9999 minutes carry into the degrees
// instead of printing as "60.00".
struct Split {
    int degrees = 0;
    int64_t fraction = 0;  // in 10^-decimals of the unit below the degree
};

Split SplitAngle(double value, int64_t unitsPerDegree) {
    double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude)) {
        magnitude = 0.0;
    }
    magnitude = std::min(magnitude, 999.0);  // keeps the field widths and the integers sane
    const auto total = static_cast<int64_t>(std::llround(magnitude * unitsPerDegree));
    return {static_cast<int>(total / unitsPerDegree), total % unitsPerDegree};
}

// "%0*d%05.2f%c" of whole degrees and hundredths of a minute (0..5999): the degrees padded
// with zeros to `width` digits, then "mm.hh" and the hemisphere letter.
std::string PacketText(const Split& s, int width, char hemisphere) {
    char digits[12];
    int count = 0;
    for (int degrees = s.degrees; count == 0 || degrees > 0; degrees /= 10) {
        digits[count++] = static_cast<char>('0' + degrees % 10);
    }
    char buffer[24];
    char* out = buffer;
    for (int pad = count; pad < width; ++pad) {
        *out++ = '0';
    }
    while (count > 0) {
        *out++ = digits[--count];
    }
    const auto minutes = static_cast<int>(s.fraction / 100);
    const auto hundredths = static_cast<int>(s.fraction % 100);
    *out++ = static_cast<char>('0' + minutes / 10);
    *out++ = static_cast<char>('0' + minutes % 10);
    *out++ = '.';
    *out++ = static_cast<char>('0' + hundredths / 10);
    *out++ = static_cast<char>('0' + hundredths % 10);
    *out++ = hemisphere;
    return std::string(buffer, out);
}

std::string FormatAngle(double value, int style, char positive, char negative, int width) {
    const char hemisphere = value >= 0.0 || std::isnan(value) ? positive : negative;
    char buffer[96];
    switch (style) {
        case kStyleAprs: {
            const Split s = SplitAngle(value, 60 * 1000);
            std::snprintf(buffer, sizeof buffer, "%c%d%c%2.3f'", hemisphere, s.degrees, kDegreeSign,
                          static_cast<double>(s.fraction) / 1000.0);
            break;
        }
        case kStyleDecimal:
            std::snprintf(buffer, sizeof buffer, "%f", std::isfinite(value) ? value : 0.0);
            break;
        case kStyleTraditional: {
            const Split s = SplitAngle(value, 3600 * 1000);
            const int64_t minutes = s.fraction / (60 * 1000);
            const int64_t milliseconds = s.fraction % (60 * 1000);
            std::snprintf(buffer, sizeof buffer, "%c%d%c%d'%2.3f''", hemisphere, s.degrees,
                          kDegreeSign, static_cast<int>(minutes),
                          static_cast<double>(milliseconds) / 1000.0);
            break;
        }
        case kStylePacket:
            // Every compressed position heard is shown in this style: written by hand, it
            // costs a tenth of the printf "%0*d%05.2f%c" it equals.
            return PacketText(SplitAngle(value, 60 * 100), width, hemisphere);
        case kStyleMasked: {
            const Split s = SplitAngle(value, 60 * 100);
            // The blank after the letter also becomes '0', as the entry mask expects.
            std::snprintf(buffer, sizeof buffer, "%c0%0*d%c%05.2f'", hemisphere, width, s.degrees,
                          kDegreeSign, static_cast<double>(s.fraction) / 100.0);
            break;
        }
        default:
            return {};
    }
    return buffer;
}

// An angle as an integer count of 1/360000 degree, the resolution Azimuth decides cases at.
int64_t AzimuthUnits(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<int64_t>(std::clamp(value * 360000.0 + 0.5, -1e12, 1e12));
}

double ClampUnit(double c) {
    return std::clamp(c, -1.0, 1.0);
}

double CentralCosine(double lat1, double lon1, double lat2, double lon2) {
    const double k = GeoConstants::kDegreesToRadians;
    const double a1 = lat1 * k;
    const double a2 = lat2 * k;
    return std::cos(a1) * std::cos(a2) * std::cos((lon1 - lon2) * k) + std::sin(a1) * std::sin(a2);
}

}  // namespace

std::string FormatLatitude(double value, int style) {
    return FormatAngle(value, style, 'N', 'S', 2);
}

std::string FormatLongitude(double value, int style) {
    return FormatAngle(value, style, 'E', 'W', 3);
}

Latitude::Latitude(std::string_view text, int form) {
    Parsed parsed =
        form == kReceivedForm ? ParseReceived(text, 1, 2, 'S') : ParseTyped(text, 2, 'S');
    m_value = parsed.value;
    m_text = std::move(parsed.text);
}

Latitude::Latitude(double value) : m_value(value), m_text(FormatLatitude(value, kStylePacket)) {}

Latitude::Latitude(int degrees, double minutes, char hemisphere)
    : m_value(FromParts(degrees, minutes, hemisphere, 'S')),
      m_text(FormatLatitude(m_value, kStylePacket)) {}

Latitude::Latitude(int degrees, int minutes, int seconds, char hemisphere)
    : m_value(FromParts(degrees, minutes + seconds / 60.0, hemisphere, 'S')),
      m_text(SecondsText(degrees, minutes, seconds, hemisphere, false)) {}

Longitude::Longitude(std::string_view text, int form) {
    Parsed parsed =
        form == kReceivedForm ? ParseReceived(text, 10, 3, 'W') : ParseTyped(text, 3, 'W');
    m_value = parsed.value;
    m_text = std::move(parsed.text);
}

Longitude::Longitude(double value) : m_value(value), m_text(FormatLongitude(value, kStylePacket)) {}

Longitude::Longitude(int degrees, double minutes, char hemisphere)
    : m_value(FromParts(degrees, minutes, hemisphere, 'W')),
      m_text(FormatLongitude(m_value, kStylePacket)) {}

Longitude::Longitude(int degrees, int minutes, int seconds, char hemisphere)
    : m_value(FromParts(degrees, minutes + seconds / 60.0, hemisphere, 'W')),
      m_text(SecondsText(degrees, minutes, seconds, hemisphere, true)) {}

double DistanceKm(double lat1, double lon1, double lat2, double lon2) {
    if (lat1 == lat2 && lon1 == lon2) {
        return 0.0;
    }
    // Rounding can push the cosine a hair outside [-1, 1], where acos has no value.
    const double c = ClampUnit(CentralCosine(lat1, lon1, lat2, lon2));
    return std::acos(c) * GeoConstants::kMeanEarthRadiusKm;
}

double DistanceMiles(double lat1, double lon1, double lat2, double lon2) {
    if (lat1 == lat2 && lon1 == lon2) {
        return 0.0;
    }
    const double c = CentralCosine(lat1, lon1, lat2, lon2);
    if (c >= 1.0) {
        return 0.0;
    }
    if (c < -0.999999) {
        return 180.0 * kMilesPerDegree;
    }
    // Arcs under a tenth of a degree are real distances (a street map's diagonal), so only
    // rounding past 1 counts as "no distance".
    return std::acos(c) * kRadiansToDegreesExact * kMilesPerDegree;
}

double Azimuth(double lat1, double lon1, double lat2, double lon2) {
    const int64_t la1 = AzimuthUnits(lat1);
    const int64_t lo1 = AzimuthUnits(lon1);
    const int64_t la2 = AzimuthUnits(lat2);
    const int64_t lo2 = AzimuthUnits(lon2);
    // East or west the short way round, so that a step across the date line is still east.
    constexpr int64_t kHalfTurn = 180 * 360000;
    int64_t east = (lo2 - lo1) % (2 * kHalfTurn);
    if (east > kHalfTurn) {
        east -= 2 * kHalfTurn;
    } else if (east <= -kHalfTurn) {
        east += 2 * kHalfTurn;
    }
    if (la1 == la2) {
        if (east == 0) {
            return 0.0;
        }
        return east > 0 ? 90.0 : 270.0;
    }
    if (east == 0) {
        return la1 > la2 ? 180.0 : 0.0;
    }

    const double k = GeoConstants::kDegreesToRadians;
    const double a1 = lat1 * k;
    const double a2 = lat2 * k;
    const double dlon = (lon2 - lon1) * k;
    const double d = std::acos(
        ClampUnit(std::cos(dlon) * std::cos(a1) * std::cos(a2) + std::sin(a1) * std::sin(a2)));
    const double sinD = std::sin(d);
    const double ratio =
        sinD > 0.0 ? ClampUnit(std::sin(dlon) * std::cos(a2) / sinD) : (east > 0 ? 1.0 : -1.0);
    const double a = std::asin(ratio) * GeoConstants::kRadiansToDegrees;
    if (la2 > la1) {
        return a < 0.0 ? a + 360.0 : a;
    }
    return 180.0 - a;
}

}  // namespace vuzeve
