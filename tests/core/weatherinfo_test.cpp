/*
 * Checks the binary layouts of weather data. A full block is compared byte for byte with a golden
 * file in both directions, and is also checked for cut program names and truncated input. A
 * shorter track record of eleven 32-bit integers is checked as well. Reads go through ByteReader,
 * whose Ok flag reports running out of bytes, and writes go through ByteWriter into a vector.
 */
#include "aprs/weatherinfo.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace vuzeve {
namespace {

// tests/data/weather_block.bin, made field by field from the file layout (not by our writer):
// direction 220, speed 4, gust 5, temperature 77, barometer 9900, humidity 50, reserved -1 -1,
// program "WinAPRS" in 100 bytes, rain 1 2 3, dew point 56.5, wind chill 77.25, heat index 78,
// reserved 0.0.
WeatherInfo GoldenInfo() {
    // Fields left at their defaults must equal the reserved values in the file, otherwise both the
    // read comparison and the byte comparison fail.
    WeatherInfo info;
    info.windDirection = 220;
    info.windSpeed = 4;
    info.gust = 5;
    info.temperature = 77;
    info.barometer = 9900;
    info.humidity = 50;
    info.programName = "WinAPRS";
    info.rainHour = 1;
    info.rain24h = 2;
    info.rainMidnight = 3;
    info.dewPoint = 56.5;
    info.windChill = 77.25;
    info.heatIndex = 78;
    return info;
}

TEST(WeatherBlock, MatchesGoldenFileBothWays) {
    const std::vector<uint8_t> golden = test::ReadTestFile("weather_block.bin");
    ASSERT_EQ(golden.size(), WeatherInfo::kBlockSize);

    ByteReader reader(golden);
    EXPECT_EQ(ReadWeatherBlock(reader), GoldenInfo());
    EXPECT_TRUE(reader.Ok());
    // A remaining count of zero shows the reader consumes exactly kBlockSize bytes.
    EXPECT_EQ(reader.Remaining(), 0u);

    std::vector<uint8_t> written;
    ByteWriter writer(written);
    WriteWeatherBlock(writer, GoldenInfo());
    EXPECT_EQ(written, golden);
}

TEST(WeatherBlock, NothingHeardRoundTripsAndLongNameIsCut) {
    WeatherInfo info;
    info.programName = std::string(150, 'p');
    std::vector<uint8_t> bytes;
    ByteWriter writer(bytes);
    WriteWeatherBlock(writer, info);
    ASSERT_EQ(bytes.size(), WeatherInfo::kBlockSize);
    // Eight 4-byte fields come before the name, so it starts at offset 32 and spans 100 bytes. At
    // most 99 characters survive, and the 150-character name comes back as 99.
    EXPECT_EQ(bytes[32 + 99], 0);  // the name field always ends in a zero

    ByteReader reader(bytes);
    const WeatherInfo back = ReadWeatherBlock(reader);
    EXPECT_EQ(back.programName, std::string(99, 'p'));
    // Once the cut name is copied back, every other field, including the defaults of a station
    // never heard, must survive the round trip.
    info.programName = back.programName;
    EXPECT_EQ(back, info);
}

TEST(WeatherBlock, TruncatedBlockIsNoticed) {
    const std::vector<uint8_t> golden = test::ReadTestFile("weather_block.bin");
    // One byte short: the read must mark the reader as failed.
    const std::vector<uint8_t> cut(golden.begin(), golden.end() - 1);
    ByteReader reader(cut);
    ReadWeatherBlock(reader);
    EXPECT_FALSE(reader.Ok());
}

TEST(TrackWeather, ElevenValuesInTrackOrder) {
    WeatherInfo info;
    info.windDirection = 1;
    info.windSpeed = 2;
    info.gust = 3;
    info.temperature = 4;
    info.rainHour = 5;
    info.rain24h = 6;
    info.rainMidnight = 7;
    info.humidity = 8;
    info.barometer = 9;
    info.reserved1 = 10;
    info.reserved2 = 11;
    info.programName = "not in a track";
    info.dewPoint = 3.5;

    std::vector<uint8_t> bytes;
    ByteWriter writer(bytes);
    WriteTrackWeather(writer, info);
    ASSERT_EQ(bytes.size(), WeatherInfo::kTrackSize);
    ByteReader raw(bytes);
    // The track order differs from the block order, with rain before humidity and barometer.
    // Program name and derived values are not stored, so they read back empty and zero.
    for (int32_t expected = 1; expected <= 11; ++expected) {
        EXPECT_EQ(raw.GetI32(), expected);
    }

    ByteReader reader(bytes);
    const WeatherInfo back = ReadTrackWeather(reader);
    EXPECT_EQ(back.humidity, 8);
    EXPECT_EQ(back.barometer, 9);
    EXPECT_EQ(back.reserved2, 11);
    EXPECT_EQ(back.programName, "");
    EXPECT_EQ(back.dewPoint, 0.0);
}

}  // namespace
}  // namespace vuzeve
