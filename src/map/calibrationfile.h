#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "map/mapgeometry.h"

namespace vuzeve {

// The three-line calibration file ("inf") beside a map picture: two opposite corners written
// as "40.35.90N,022.58.20E" (either order inside a line, fraction in hundredths or thousandths
// of a minute) and the map's title.
class CalibrationFile {
public:
    static constexpr size_t kMaxCornerLine = 199;
    static constexpr size_t kMaxTitle = 299;
    // Real files are a few lines; anything bigger is not one and is refused unread.
    static constexpr size_t kMaxReadBytes = 64 * 1024;

    // The calibration in a file's text, or nothing with the reason in `error`. Each corner
    // line must give one latitude and one longitude; a longer title is cut.
    static std::optional<CalibrationFile> Parse(std::string_view text,
                                                std::string* error = nullptr);
    static std::optional<CalibrationFile> Read(const std::filesystem::path& path,
                                               std::string* error = nullptr);
    // One corner line: two coordinates separated by a comma, in either order.
    static std::optional<GeoPoint> ParseCorner(std::string_view line, std::string* error = nullptr);
    // The file text for two corners and a title (fractions in thousandths of a minute, LF line
    // ends).
    static std::string Format(GeoPoint corner1, GeoPoint corner2, std::string_view title);

    GeoPoint corner1;  // line 1
    GeoPoint corner2;  // line 2
    std::string title;
};

}  // namespace vuzeve
