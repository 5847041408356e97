#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/binaryio.h"

namespace vuzeve {

// A station's last weather report in internal units. Values a report did not carry hold the
// nothing-heard values below.
struct WeatherInfo {
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kNoTemperature = -50000;
    static constexpr size_t kProgramNameField = 100;  // bytes on disk, so 99 characters
    static constexpr size_t kBlockSize = 172;         // the block inside a Stations.dat record
    static constexpr size_t kTrackSize = 44;          // the eleven values of a track record

    std::string programName;               // the reporting program, at most 99 characters
    int32_t windDirection = kNone;         // degrees
    int32_t windSpeed = kNone;             // mph, sustained
    int32_t gust = kNone;                  // mph
    int32_t temperature = kNoTemperature;  // degrees Fahrenheit, truncated
    int32_t rainHour = kNone;              // hundredths of an inch in the last hour
    int32_t rain24h = kNone;               // hundredths of an inch in the last 24 hours
    int32_t rainMidnight = kNone;          // hundredths of an inch since midnight
    int32_t humidity = kNone;              // percent
    int32_t barometer = kNone;             // tenths of a millibar
    int32_t reserved1 = kNone;
    int32_t reserved2 = kNone;
    double dewPoint = 0.0;   // degrees Fahrenheit; -1.0 when a report gave none
    double windChill = 0.0;  // degrees Fahrenheit; -1.0 when a report gave none
    int32_t heatIndex = 0;   // degrees Fahrenheit, truncated; -1 when a report gave none
    double reserved3 = 0.0;

    friend bool operator==(const WeatherInfo&, const WeatherInfo&) = default;
};

// The 172-byte weather block of a Stations.dat record.
void WriteWeatherBlock(ByteWriter& out, const WeatherInfo& info);
WeatherInfo ReadWeatherBlock(ByteReader& in);

// The eleven 32-bit weather values of a track record; ReadTrackWeather leaves the fields a
// track record does not carry at their nothing-heard values.
void WriteTrackWeather(ByteWriter& out, const WeatherInfo& info);
WeatherInfo ReadTrackWeather(ByteReader& in);

}  // namespace vuzeve
