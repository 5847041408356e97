#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aprs/weatherinfo.h"
#include "base/binaryio.h"
#include "base/systemtime.h"

namespace vuzeve {

// One point of a station's track file ("<call>.pos" in the data folder).
struct TrackPoint {
    static constexpr size_t kRecordSize = 96;

    double latitude = 0.0;
    double longitude = 0.0;
    SystemTime time;  // the station's last-heard time
    int32_t course = 0;
    double speed = 0.0;   // knots
    WeatherInfo weather;  // only the eleven values a track record carries

    // The 96-byte record, field by field.
    void Write(ByteWriter& out) const;
    static TrackPoint Read(ByteReader& in);
};

// The file name of a station's track, made safe from the call: letters, digits and "-" are
// kept, every other byte becomes "_" (so no received name can reach outside the data folder),
// an empty call gives "_"; then ".pos".
std::string TrackFileName(std::string_view call);
std::filesystem::path TrackFilePath(const std::filesystem::path& dataFolder, std::string_view call);

// Appends one point to a track file, creating it. With `skipWhenUnmoved`, a point at the same
// latitude and longitude as the file's last one is not added. A partial record at the end of
// the file (a write that was cut short) is dropped first so the records stay aligned.
// Returns the last point the file ends with afterwards, or nothing when it cannot be written.
std::optional<TrackPoint> AppendTrackPoint(const std::filesystem::path& file,
                                           const TrackPoint& point, bool skipWhenUnmoved);

// All whole records of a track file, in order; empty when it cannot be read.
std::vector<TrackPoint> ReadTrack(const std::filesystem::path& file);

}  // namespace vuzeve
