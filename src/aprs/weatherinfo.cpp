/*
 * Serialises WeatherInfo in two binary layouts: the full block of a Stations.dat record and the
 * shorter eleven-integer part of a track record. Each reader mirrors its writer field for field,
 * so changing one order without the other corrupts every stored record.
 */
#include "aprs/weatherinfo.h"

namespace vuzeve {

// With 4-byte ints and 8-byte doubles, eight ints (32) plus the 100-byte name, three ints (12) and
// the last 28 bytes make kBlockSize 172.
void WriteWeatherBlock(ByteWriter& out, const WeatherInfo& info) {
    out.PutI32(info.windDirection);
    out.PutI32(info.windSpeed);
    out.PutI32(info.gust);
    out.PutI32(info.temperature);
    out.PutI32(info.barometer);
    out.PutI32(info.humidity);
    out.PutI32(info.reserved1);
    out.PutI32(info.reserved2);
    out.PutText(info.programName, WeatherInfo::kProgramNameField);
    out.PutI32(info.rainHour);
    out.PutI32(info.rain24h);
    out.PutI32(info.rainMidnight);
    out.PutF64(info.dewPoint);
    out.PutF64(info.windChill);
    out.PutI32(info.heatIndex);
    out.PutF64(info.reserved3);
}

WeatherInfo ReadWeatherBlock(ByteReader& in) {
    WeatherInfo info;
    info.windDirection = in.GetI32();
    info.windSpeed = in.GetI32();
    info.gust = in.GetI32();
    info.temperature = in.GetI32();
    info.barometer = in.GetI32();
    info.humidity = in.GetI32();
    info.reserved1 = in.GetI32();
    info.reserved2 = in.GetI32();
    info.programName = in.GetText(WeatherInfo::kProgramNameField);
    info.rainHour = in.GetI32();
    info.rain24h = in.GetI32();
    info.rainMidnight = in.GetI32();
    info.dewPoint = in.GetF64();
    info.windChill = in.GetF64();
    info.heatIndex = in.GetI32();
    info.reserved3 = in.GetF64();
    return info;
}

void WriteTrackWeather(ByteWriter& out, const WeatherInfo& info) {
    out.PutI32(info.windDirection);
    out.PutI32(info.windSpeed);
    out.PutI32(info.gust);
    out.PutI32(info.temperature);
    // Rain comes before humidity and barometer here, unlike the Stations.dat block; 11 ints of 4
    // bytes fill kTrackSize 44.
    out.PutI32(info.rainHour);
    out.PutI32(info.rain24h);
    out.PutI32(info.rainMidnight);
    out.PutI32(info.humidity);
    out.PutI32(info.barometer);
    out.PutI32(info.reserved1);
    out.PutI32(info.reserved2);
}

WeatherInfo ReadTrackWeather(ByteReader& in) {
    // Fields a track record lacks (name, dew point, wind chill, heat index, reserved3) keep their
    // defaults.
    WeatherInfo info;
    info.windDirection = in.GetI32();
    info.windSpeed = in.GetI32();
    info.gust = in.GetI32();
    info.temperature = in.GetI32();
    info.rainHour = in.GetI32();
    info.rain24h = in.GetI32();
    info.rainMidnight = in.GetI32();
    info.humidity = in.GetI32();
    info.barometer = in.GetI32();
    info.reserved1 = in.GetI32();
    info.reserved2 = in.GetI32();
    return info;
}

}  // namespace vuzeve
