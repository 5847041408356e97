/*
 * Keeps a station's track as a file of fixed-size binary records. TrackPoint::Write and Read map
 * one record to bytes. AppendTrackPoint trims any partial tail, then compares with and adds to the
 * last record. ReadTrack decodes every whole record in order.
 */
#include "aprs/trackfile.h"

#include <cstdio>
#include <memory>

namespace vuzeve {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// Read must take the fields in this same order and width, including both 4-byte zero pads, or
// every later record in the file shifts.
void TrackPoint::Write(ByteWriter& out) const {
    out.PutF64(latitude);
    out.PutF64(longitude);
    out.PutTime(time);
    out.PutI32(course);
    out.PutZeros(4);
    out.PutF64(speed);
    WriteTrackWeather(out, weather);
    out.PutZeros(4);
}

TrackPoint TrackPoint::Read(ByteReader& in) {
    TrackPoint point;
    point.latitude = in.GetF64();
    point.longitude = in.GetF64();
    point.time = in.GetTime();
    point.course = in.GetI32();
    in.Skip(4);
    point.speed = in.GetF64();
    point.weather = ReadTrackWeather(in);
    in.Skip(4);
    return point;
}

std::string TrackFileName(std::string_view call) {
    constexpr std::string_view kExtension = ".pos";
    if (call.empty()) {
        call = "_";
    }
    // The name is pre-filled with '_' so each rejected byte keeps it: "DL1AB/9" gives
    // "DL1AB_9.pos", and an empty call gives "_.pos".
    std::string name(call.size() + kExtension.size(), '_');
    for (size_t i = 0; i < call.size(); ++i) {
        const char c = call[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-') {
            name[i] = c;
        }
    }
    kExtension.copy(name.data() + call.size(), kExtension.size());
    return name;
}

std::filesystem::path TrackFilePath(const std::filesystem::path& dataFolder,
                                    std::string_view call) {
    return dataFolder / TrackFileName(call);
}

std::optional<TrackPoint> AppendTrackPoint(const std::filesystem::path& file,
                                           const TrackPoint& point, bool skipWhenUnmoved) {
    // "a+b" creates a missing file and lets the last record be read as well as new ones appended.
    FilePtr f(std::fopen(file.c_str(), "a+b"));
    if (!f) {
        return std::nullopt;
    }
    if (std::fseek(f.get(), 0, SEEK_END) != 0) {
        return std::nullopt;
    }
    const long size = std::ftell(f.get());
    if (size < 0) {
        return std::nullopt;
    }
    // Rounds down to whole records: a 200-byte file holds 200 / 96 = 2 records, so it is cut back
    // to 192.
    const auto whole = static_cast<long>(size / TrackPoint::kRecordSize * TrackPoint::kRecordSize);
    if (whole != size) {
        std::error_code ec;
        std::filesystem::resize_file(file, static_cast<uintmax_t>(whole), ec);
        if (ec) {
            return std::nullopt;
        }
    }
    // If this seek or read fails, the point is simply appended. On an exact position match the
    // stored point is returned, not the new one, so its earlier time stays.
    if (skipWhenUnmoved && whole > 0) {
        uint8_t last[TrackPoint::kRecordSize];
        if (std::fseek(f.get(), whole - static_cast<long>(sizeof last), SEEK_SET) == 0 &&
            std::fread(last, 1, sizeof last, f.get()) == sizeof last) {
            ByteReader in(last);
            const TrackPoint previous = TrackPoint::Read(in);
            if (previous.latitude == point.latitude && previous.longitude == point.longitude) {
                return previous;
            }
        }
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(TrackPoint::kRecordSize);
    ByteWriter out(bytes);
    point.Write(out);
    // "a" mode: the write goes to the end whatever was read before.
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size() ||
        std::fflush(f.get()) != 0) {
        return std::nullopt;
    }
    return point;
}

std::vector<TrackPoint> ReadTrack(const std::filesystem::path& file) {
    std::vector<TrackPoint> points;
    const auto bytes = ReadWholeFile(file);
    if (!bytes) {
        return points;
    }
    points.reserve(bytes->size() / TrackPoint::kRecordSize);
    ByteReader in(*bytes);
    // A trailing partial record is ignored; an unreadable file gives the same empty result as an
    // empty one.
    while (in.Remaining() >= TrackPoint::kRecordSize) {
        points.push_back(TrackPoint::Read(in));
    }
    return points;
}

}  // namespace vuzeve
