#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vuzeve {

// Bounded readers of decimal numbers at the start of received text, in the manner of the C
// library (leading blanks, an optional sign, digits up to the first other character), but
// never overflowing and never reading past the text.

inline bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a short fixed group of a position (degrees, minutes, hundredths): a blank
// stands for a digit 0 (position ambiguity: "2 " is 20, "  " is 0, the lower corner of what
// the sender left open); reading stops at any other character.
inline int GroupNumber(std::string_view group) {
    int value = 0;
    for (const char c : group) {
        if (IsDecimalDigit(c)) {
            value = value * 10 + (c - '0');
        } else if (c == ' ') {
            value *= 10;
        } else {
            break;
        }
    }
    return value;
}

// The integer at `pos`; saturates at the int32 limits, 0 without digits.
int32_t ReadLeadingInt(std::string_view text, size_t pos = 0);

// The decimal fraction at `pos` ("-05", "35.90"); its magnitude is clamped to `limit`.
double ReadLeadingFraction(std::string_view text, size_t pos, double limit);

}  // namespace vuzeve
