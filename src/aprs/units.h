#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vuzeve {

// One number space for every unit setting; the settings page lists these codes with their
// labels. 14 and 15 are coordinate styles the program asks for itself (never offered).
enum UnitCode : int32_t {
    kUnitCelsius = 0,
    kUnitFahrenheit = 1,
    kUnitKmh = 2,
    kUnitMph = 3,
    kUnitKnots = 4,
    kUnitCm = 5,
    kUnitMeters = 6,
    kUnitKmeters = 7,
    kUnitInches = 8,
    kUnitFeet = 9,
    kUnitMiles = 10,
    kUnitAprsFormat = 11,
    kUnitDecimalFormat = 12,
    kUnitTraditionalFormat = 13,
    kUnitPacketFormat = 14,
    kUnitMaskedFormat = 15,
    kUnitMm = 16,
    kUnitHundredthsInch = 17,
};

// Where the unit settings live, and their defaults.
inline constexpr std::string_view kUnitSection = "SETTINGS";
inline constexpr std::string_view kSpeedFormatKey = "SPEED_FORMAT";
inline constexpr std::string_view kDistanceFormatKey = "DISTANCE_FORMAT";
inline constexpr std::string_view kTemperatureFormatKey = "TEMPERATURE_FORMAT";
inline constexpr std::string_view kAltitudeFormatKey = "ALTITUDE_FORMAT";
inline constexpr std::string_view kCoordinatesFormatKey = "COORDINATES_FORMAT";
inline constexpr std::string_view kRainFormatKey = "RAIN_FORMAT";
inline constexpr int32_t kDefaultSpeedFormat = kUnitKmh;
inline constexpr int32_t kDefaultDistanceFormat = kUnitKmeters;
inline constexpr int32_t kDefaultTemperatureFormat = kUnitCelsius;
inline constexpr int32_t kDefaultAltitudeFormat = kUnitMeters;
inline constexpr int32_t kDefaultCoordinatesFormat = kUnitAprsFormat;
inline constexpr int32_t kDefaultRainFormat = kUnitHundredthsInch;

// The settings page's label of a unit code ("feet" for 9, as the length list shows it);
// empty for codes that have no label (14, 15, anything unknown).
const char* UnitLabel(int code);
// The altitude list's label: "Feet" for 9, "meters" for 6, otherwise UnitLabel.
const char* AltitudeUnitLabel(int code);

// Knots shown in the SPEED_FORMAT unit: 2 km/h, 3 mph, anything else knots (the summary labels
// every other code "Kn").
double SpeedForDisplay(double knots, int speedFormat);
// SpeedForDisplay as "%.2f".
std::string FormatSpeed(double knots, int speedFormat);

// Kilometres by DISTANCE_FORMAT: 7 "%.2fKm", 10 "%.2fMi"; empty (no line) for other codes.
std::string FormatDistanceKm(double km, int distanceFormat);
// A PHG range held in miles by DISTANCE_FORMAT: 7 "%.2fKm", 10 "%.2fMi"; empty otherwise.
std::string FormatPhgRange(double miles, int distanceFormat);

// Whether wind speeds are shown in km/h: they follow the operator's speed unit, so km/h when
// SPEED_FORMAT is 2 and miles per hour otherwise.
bool WindInKmh(int speedFormat);
// Wind speed (held in mph) in the unit WindInKmh picks, truncated to whole units.
int WindSpeedForDisplay(int mph, int speedFormat);

// Altitude or antenna height (held in feet) by ALTITUDE_FORMAT: 6 "%dmeters" of the truncated
// metres, anything else "%dfeet".
std::string FormatAltitude(int feet, int altitudeFormat);
// Feet shown by ALTITUDE_FORMAT: metres (truncated) for 6, feet otherwise.
int AltitudeForDisplay(int feet, int altitudeFormat);

// Degrees Fahrenheit shown by TEMPERATURE_FORMAT: Celsius for 0, Fahrenheit otherwise.
double TemperatureForDisplay(double fahrenheit, int temperatureFormat);
// Hundredths of an inch of rain shown by RAIN_FORMAT: millimetres for 16, as they are otherwise.
double RainForDisplay(double hundredthsInch, int rainFormat);

// A double truncated toward zero into an int, clamped to the int range (NaN gives 0), so that
// wild received values never make the conversion undefined.
int32_t TruncateToInt(double value);

}  // namespace vuzeve
