// A track file as found in the data folder: every whole record is read, a point appended
// after a cut-short record must land on a record boundary, and reading again must give the
// old records plus the new one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "aprs/trackfile.h"
#include "base/binaryio.h"
#include "fuzzdatafolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuzeve;
    const FuzzDataFolder folder("trackfile");
    const auto file = TrackFilePath(folder.Path(), "N0CALL-9");
    if (!WriteFileAtomically(file, std::span<const uint8_t>(data, size))) {
        return 0;
    }
    const auto before = ReadTrack(file);
    if (before.size() != size / TrackPoint::kRecordSize) {
        std::abort();
    }
    TrackPoint point;
    point.latitude = 49.05;
    point.longitude = -72.03;
    point.time = {2026, 12, 6, 12, 17, 8, 0, 0};
    point.course = 88;
    point.speed = 36.0;
    if (!AppendTrackPoint(file, point, false)) {
        std::abort();
    }
    const auto after = ReadTrack(file);
    if (after.size() != before.size() + 1 || after.back().latitude != point.latitude ||
        after.back().course != point.course) {
        std::abort();
    }
    return 0;
}
