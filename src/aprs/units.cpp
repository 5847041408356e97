/*
 * Converts stored values (knots, miles or km, mph wind, feet, Fahrenheit, hundredths of an inch)
 * into the unit a profile code selects and formats them as display text. Integer results go
 * through TruncateToInt, so out-of-range doubles never reach an undefined cast.
 */
#include "aprs/units.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace vuzeve {
namespace {

// Ratio of knots to mph: dividing knots by it gives mph.
constexpr double kKnotsPerMph = 0.8689762;
constexpr double kKmPerMile = 1.609344;
constexpr double kMilesPerKm = 0.621371192237334;
constexpr double kMetersPerFoot = 0.3048;
constexpr double kMmPerHundredthInch = 0.254;

// "%.2f" of the value, then the unit suffix.
std::string TwoDecimals(double value, const char* suffix) {
    char buffer[64];
    // snprintf cuts anything past 63 characters instead of overrunning the buffer.
    std::snprintf(buffer, sizeof buffer, "%.2f%s", value, suffix);
    return buffer;
}

}  // namespace

const char* UnitLabel(int code) {
    switch (code) {
        case kUnitCelsius:
            return "Celsius";
        case kUnitFahrenheit:
            return "Fahrenheit";
        case kUnitKmh:
            return "Km/H";
        case kUnitMph:
            return "Miles/H";
        case kUnitKnots:
            return "Knots";
        case kUnitCm:
            return "cm";
        case kUnitMeters:
            return "meters";
        case kUnitKmeters:
            return "Kmeters";
        case kUnitInches:
            return "inches";
        case kUnitFeet:
            return "feet";
        case kUnitMiles:
            return "Miles";
        case kUnitAprsFormat:
            return "APRS Format";
        case kUnitDecimalFormat:
            return "Decimal Format";
        case kUnitTraditionalFormat:
            return "Traditional Format";
        case kUnitMm:
            return "mm";
        case kUnitHundredthsInch:
            return "100/inch";
        default:
            // Unknown codes get an empty literal, never null, so callers can print the result
            // directly.
            return "";
    }
}

const char* AltitudeUnitLabel(int code) {
    return code == kUnitFeet ? "Feet" : UnitLabel(code);
}

double SpeedForDisplay(double knots, int speedFormat) {
    switch (speedFormat) {
        case kUnitKmh:
            // Knots to mph to km/h: 10 knots / 0.8689762 = 11.51 mph, then * 1.609344 = 18.52
            // km/h.
            return knots / kKnotsPerMph * kKmPerMile;
        case kUnitMph:
            return knots / kKnotsPerMph;
        default:
            return knots;
    }
}

std::string FormatSpeed(double knots, int speedFormat) {
    return TwoDecimals(SpeedForDisplay(knots, speedFormat), "");
}

std::string FormatDistanceKm(double km, int distanceFormat) {
    switch (distanceFormat) {
        case kUnitKmeters:
            return TwoDecimals(km, "Km");
        case kUnitMiles:
            return TwoDecimals(km * kMilesPerKm, "Mi");
        default:
            // Codes other than 7 and 10 give an empty string, so the caller prints no distance
            // line.
            return {};
    }
}

std::string FormatPhgRange(double miles, int distanceFormat) {
    switch (distanceFormat) {
        case kUnitKmeters:
            return TwoDecimals(miles * kKmPerMile, "Km");
        case kUnitMiles:
            return TwoDecimals(miles, "Mi");
        default:
            return {};
    }
}

bool WindInKmh(int speedFormat) {
    return speedFormat == kUnitKmh;
}

int WindSpeedForDisplay(int mph, int speedFormat) {
    // Truncates rather than rounds: 10 mph * 1.609344 = 16.09 gives 16.
    return WindInKmh(speedFormat) ? TruncateToInt(mph * kKmPerMile) : mph;
}

int AltitudeForDisplay(int feet, int altitudeFormat) {
    // 1000 ft * 0.3048 = 304.8 gives 304 metres.
    return altitudeFormat == kUnitMeters ? TruncateToInt(feet * kMetersPerFoot) : feet;
}

std::string FormatAltitude(int feet, int altitudeFormat) {
    char buffer[48];
    // The suffix is chosen by the same test as AltitudeForDisplay, so number and unit agree.
    std::snprintf(buffer, sizeof buffer, altitudeFormat == kUnitMeters ? "%dmeters" : "%dfeet",
                  AltitudeForDisplay(feet, altitudeFormat));
    return buffer;
}

double TemperatureForDisplay(double fahrenheit, int temperatureFormat) {
    // The factor is 5/9: 212 F gives 100 C.
    return temperatureFormat == kUnitCelsius ? (fahrenheit - 32.0) * 0.5555555555555556
                                             : fahrenheit;
}

double RainForDisplay(double hundredthsInch, int rainFormat) {
    // 0.254 mm per hundredth of an inch: 100 gives 25.4 mm.
    return rainFormat == kUnitMm ? hundredthsInch * kMmPerHundredthInch : hundredthsInch;
}

int32_t TruncateToInt(double value) {
    // NaN is handled first because every comparison with it is false, so it would fall through to
    // the cast.
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    // Both limits are exact in a double, so >= and <= also catch infinities: 3e9 gives 2147483647,
    // while -3.7 truncates to -3.
    if (value >= kMax) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= kMin) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

}  // namespace vuzeve
