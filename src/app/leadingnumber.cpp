/*
 * Scans white space, a sign and digits by hand, clamping to the 32-bit range instead of
 * overflowing.
 */
#include "app/leadingnumber.h"

#include <limits>

namespace vuzeve {

int32_t LeadingDecimal(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Accumulate as a negative number: its range reaches one further than the positive one.
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    int64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // Once clamped at kMin, each further digit pushes below it and is clamped back; int64_t
        // holds kMin * 10 - 9 without overflow.
        value = value * 10 - (text[pos] - '0');
        if (value < kMin) {
            value = kMin;
        }
    }
    if (!negative) {
        // Example: "2147483648" reaches exactly kMin, negates to 2147483648 and is clamped to the
        // int32_t maximum.
        value = -value;
        if (value > std::numeric_limits<int32_t>::max()) {
            value = std::numeric_limits<int32_t>::max();
        }
    }
    return static_cast<int32_t>(value);
}

}  // namespace vuzeve
