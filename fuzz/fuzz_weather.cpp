// Weather data behind a weather symbol: parse, copy into a station record, summarise, and
// check that the record survives the Stations.dat block unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "aprs/weatherinfo.h"
#include "aprs/weatherreport.h"
#include "base/binaryio.h"
#include "base/memoryprofile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuzeve;
    if (size == 0) {
        return 0;
    }
    // The first byte picks the unit settings, the rest is the report.
    MemoryProfile profile;
    profile.WriteInt("SETTINGS", "SPEED_FORMAT", 2 + data[0] % 3);
    profile.WriteInt("SETTINGS", "TEMPERATURE_FORMAT", (data[0] >> 2) % 3);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    WeatherReport report(text);
    report.Parse();

    WeatherInfo info;
    if (ApplyWeather(text, info)) {
        std::string summary = "x";
        DescribeWeather(info, profile, summary);

        std::vector<uint8_t> bytes;
        ByteWriter writer(bytes);
        WriteWeatherBlock(writer, info);
        ByteReader reader(bytes);
        if (bytes.size() != WeatherInfo::kBlockSize || !(ReadWeatherBlock(reader) == info)) {
            std::abort();
        }
    }

    // The same text as the fields behind a compressed position, with and without a wind.
    WeatherInfo compressed;
    ApplyCompressedWeather(data[0] * 4, data[0] * 0.75, text, compressed);
    ApplyCompressedWeather({}, {}, text, compressed);
    return 0;
}
