/*
 * Reads a number from a chosen position of text without overflowing or running past its end. A
 * shared helper passes blanks and one sign. ReadLeadingInt gathers digits in 64 bits and clamps
 * the result to int32. ReadLeadingFraction also adds digits after a '.' and clamps the magnitude
 * to a limit the caller gives.
 */
#include "aprs/decimaltext.h"

#include <algorithm>
#include <limits>

namespace vuzeve {
namespace {

bool IsBlank(char c) {
    // A blank is the space or any character from tab through carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Skips blanks and a sign at `pos`; true for a minus.
bool SkipBlanksAndSign(std::string_view text, size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos])) {
        ++pos;
    }
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        return text[pos++] == '-';
    }
    return false;
}

}  // namespace

int32_t ReadLeadingInt(std::string_view text, size_t pos) {
    const bool negative = SkipBlanksAndSign(text, pos);
    // The cap of 2^31 lets "-2147483648" read exactly after negation, while "9999999999" stops
    // growing there and then clamps to 2147483647.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t value = 0;
    for (; pos < text.size() && IsDecimalDigit(text[pos]); ++pos) {
        value = std::min(value * 10 + (text[pos] - '0'), kLimit);
    }
    if (negative) {
        value = -value;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

double ReadLeadingFraction(std::string_view text, size_t pos, double limit) {
    const bool negative = SkipBlanksAndSign(text, pos);
    double value = 0.0;
    for (; pos < text.size() && IsDecimalDigit(text[pos]); ++pos) {
        // Capping at each digit keeps a long digit run from overflowing the double; the fraction
        // digits are added afterwards, so the final cap below applies again.
        value = std::min(value * 10.0 + (text[pos] - '0'), limit);
    }
    if (pos < text.size() && text[pos] == '.') {
        double scale = 0.1;
        for (++pos; pos < text.size() && IsDecimalDigit(text[pos]); ++pos) {
            value += (text[pos] - '0') * scale;
            scale *= 0.1;
        }
    }
    value = std::min(value, limit);
    return negative ? -value : value;
}

}  // namespace vuzeve
