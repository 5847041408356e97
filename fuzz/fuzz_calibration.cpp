// Calibration files ("inf") come from anywhere a map was downloaded: parse them, and drive the
// transforms with whatever calibration they give.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "map/calibrationfile.h"
#include "map/mapfinder.h"
#include "map/mapoverlay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto file = vuzeve::CalibrationFile::Parse(text, &error);
    if (!file) {
        if (error.empty()) {
            std::abort();  // a refusal always says why
        }
        return 0;
    }
    const auto overlay = vuzeve::MapOverlay::FromCalibrationFile(*file);
    const auto pixel =
        overlay.GeoToPixel(file->corner1.latitude, file->corner1.longitude, 1000, 800);
    (void)overlay.PixelToGeo(pixel.x, pixel.y, 1000, 800);
    (void)overlay.FormatCursorPosition(pixel.x, pixel.y, 1000, 800);
    (void)overlay.DiagonalKm();
    const vuzeve::MapCandidate candidate{"fuzz.inf", overlay};
    (void)vuzeve::FindBestMap({&candidate, 1}, file->corner2.latitude, file->corner2.longitude);
    // What we write we must read back.
    if (!vuzeve::CalibrationFile::Parse(
            vuzeve::CalibrationFile::Format(file->corner1, file->corner2, file->title))) {
        std::abort();
    }
    return 0;
}
