#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vuzeve {

// The six-line world file ("tfw") of a north-up map picture. As every GIS tool writes it, the
// origin is the centre of the upper-left pixel, not its corner.
class WorldFile {
public:
    static constexpr size_t kMaxLine = 99;
    // Real files are six short lines; anything bigger is not one and is refused unread.
    static constexpr size_t kMaxReadBytes = 4096;

    // The numbers of a world file's text, or nothing with the reason in `error`. Pictures that
    // are not north-up (a positive row step or a non-positive column step) are refused: the
    // map draws only an upright rectangle.
    static std::optional<WorldFile> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<WorldFile> Read(const std::filesystem::path& path,
                                         std::string* error = nullptr);

    double lonStep = 0.0;    // degrees of longitude per pixel column (line 1)
    double latStep = 0.0;    // degrees of latitude per pixel row, negative (line 4)
    double lonOrigin = 0.0;  // longitude of the upper-left pixel's centre (line 5)
    double latOrigin = 0.0;  // latitude of the upper-left pixel's centre (line 6)
};

}  // namespace vuzeve
