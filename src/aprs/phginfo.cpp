#include "aprs/phginfo.h"

#include <array>
#include <cmath>

namespace vuzeve {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The gain factor of each gain digit (dB / 10 as a power of ten), worked out once: a position
// with PHG would otherwise cost a library power function every time.
double GainFactor(int digit) {
    static const auto factors = [] {
        std::array<double, 10> table{};
        for (int i = 0; i < 10; ++i) {
            table[static_cast<size_t>(i)] = std::pow(10.0, i / 10.0);
        }
        return table;
    }();
    return factors[static_cast<size_t>(digit)];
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
        info.height = int32_t{10} << h;  // 10 feet times 2 to the h
        info.gain = g;
        info.directivity = d >= 1 && d <= 8 ? d * 45 : 0;
        info.range =
            std::sqrt(2.0 * info.height * std::sqrt(info.power / 10.0 * GainFactor(g) * 0.5));
        return info;
    }
    return std::nullopt;
}

}  // namespace vuzeve
