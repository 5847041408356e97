// World files ("tfw") come with downloaded map pictures: parse them and drive the transforms
// with the calibration they give.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "map/mapoverlay.h"
#include "map/worldfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto file = vuzeve::WorldFile::Parse(text, &error);
    if (!file) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    const auto overlay = vuzeve::MapOverlay::FromWorldFile(*file, {2048, 1024});
    const auto pixel = overlay.GeoToPixel(file->latOrigin, file->lonOrigin, 2048, 1024);
    (void)overlay.Contains(file->latOrigin, file->lonOrigin);
    (void)overlay.FormatCursorPosition(pixel.x, pixel.y, 2048, 1024);
    (void)overlay.PixelToGeo(2048, 1024, 2048, 1024);
    (void)overlay.DiagonalKm();
    return 0;
}
