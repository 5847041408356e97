/*
 * Checks that ReadLeadingInt parses like atoi: it skips leading blanks and reads one sign and the
 * digits up to the first other character, but clamps values past the int32 range.
 */
#include "aprs/decimaltext.h"

#include <gtest/gtest.h>

#include <limits>

namespace vuzeve {
namespace {

TEST(ReadLeadingInt, ReadsLikeAtoiWithoutOverflow) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"12", 12},
        {"00012", 12},
        {"  -5x", -5},
        {"+7}", 7},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"12 34", 12},
        {"2147483647", kMax},
        {"99999999999", kMax},
        {"-2147483648", kMin},
        {"-99999999999", kMin},
    };
    for (const auto& c : cases) {
        // Text without digits, such as "" or "-", gives 0.
        EXPECT_EQ(ReadLeadingInt(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace vuzeve
