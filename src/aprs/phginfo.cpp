#include "aprs/phginfo.h"

#include <cmath>

namespace vuzeve {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<PhgInfo> ParsePhg(std::string_view text) {
    for (size_t at = text.find("PHG"); at != std::string_view::npos;
         at = text.find("PHG", at + 1)) {
        const std::string_view codes = text.substr(at + 3, 4);
        if (codes.size() < 4 || !IsDigit(codes[0]) || !IsDigit(codes[1]) || !IsDigit(codes[2]) ||
            !IsDigit(codes[3])) {
            continue;
        }
        const int p = codes[0] - '0';
        const int h = codes[1] - '0';
        const int g = codes[2] - '0';
        const int d = codes[3] - '0';
        PhgInfo info;
        info.power = p * p;
        info.height = static_cast<int32_t>(10.0 * std::pow(2.0, h));
        info.gain = g;
        info.directivity = d >= 1 && d <= 8 ? d * 45 : 0;
        info.range = std::sqrt(2.0 * info.height *
                               std::sqrt(info.power / 10.0 * std::pow(10.0, g / 10.0) * 0.5));
        return info;
    }
    return std::nullopt;
}

}  // namespace vuzeve
