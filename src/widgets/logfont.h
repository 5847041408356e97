#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vuzeve {

// A font description as the settings store it (binary, 60 bytes, little-endian): height,
// width, escapement, orientation and weight as signed 32-bit words, then italic, underline,
// strike-out, character set, output precision, clip precision, quality and pitch-and-family
// as single bytes, then the face name in a zero-filled field of 32 bytes. A negative height
// is the character height in pixels, a positive one the cell height.
struct LogFont {
    static constexpr size_t kSize = 60;
    static constexpr size_t kFaceNameSize = 32;

    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;  // 100..900, 400 normal, 700 bold, 0 don't care
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName;  // at most 31 characters

    // Nothing when the value is shorter than the layout; bytes past it are ignored.
    static std::optional<LogFont> Parse(std::span<const uint8_t> bytes);
    std::vector<uint8_t> Serialise() const;

    friend bool operator==(const LogFont&, const LogFont&) = default;
};

}  // namespace vuzeve
