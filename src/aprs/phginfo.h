#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vuzeve {

// Power-height-gain data of a station.
struct PhgInfo {
    int32_t power = 0;        // watts
    int32_t height = 0;       // feet above average terrain
    int32_t gain = 0;         // dB
    int32_t directivity = 0;  // degrees of the favoured direction, 0 = omnidirectional
    double range = 0.0;       // miles

    friend bool operator==(const PhgInfo&, const PhgInfo&) = default;
};

// The first "PHG" followed by four digits in `text`, decoded; nothing when there is none.
// A "PHG" whose four characters are not all digits (or that stands too near the end) does
// not count: it is garbled, and reading it as codes would draw a wrong coverage circle.
std::optional<PhgInfo> ParsePhg(std::string_view text);

}  // namespace vuzeve
