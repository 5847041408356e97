/*
 * Runs ParsePhg over a table of texts and compares every field of the result against hand-worked
 * values, the range only to within a thousandth. Each found case takes the first well-formed "PHG"
 * plus four digits anywhere in the text, skipping a garbled one before it. As the expectations
 * show, power is the first digit squared, height ten times two to the power of the second digit,
 * gain the third digit, and directivity 45 times the fourth, with 9 meaning omni and reported as
 * 0.
 */
#include "aprs/phginfo.h"

#include <gtest/gtest.h>

namespace vuzeve {
namespace {

// name becomes the test's name through the generator lambda; expected is not looked at when found
// is false.
struct PhgCase {
    const char* name;
    const char* text;
    bool found;
    PhgInfo expected;
};

class ParsePhgTest : public ::testing::TestWithParam<PhgCase> {};

TEST_P(ParsePhgTest, Parses) {
    const PhgCase& c = GetParam();
    const std::optional<PhgInfo> phg = ParsePhg(c.text);
    ASSERT_EQ(phg.has_value(), c.found);
    if (!c.found) {
        return;
    }
    EXPECT_EQ(phg->power, c.expected.power);
    EXPECT_EQ(phg->height, c.expected.height);
    EXPECT_EQ(phg->gain, c.expected.gain);
    EXPECT_EQ(phg->directivity, c.expected.directivity);
    // For PHG5132: 25 / 10 * 10^0.3 / 2 is about 2.494, its root 1.579, 2 * 20 * 1.579 about
    // 63.17, whose root is 7.948.
    EXPECT_NEAR(phg->range, c.expected.range, 1e-3);
}

// Ranges: sqrt(2 * height * sqrt(power / 10 * 10^(gain / 10) / 2)) miles.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePhgTest,
    ::testing::Values(
        PhgCase{"Example", "=4903.50N/07201.75W#PHG5132", true, {25, 20, 3, 90, 7.9480}},
        PhgCase{"AllZero", "PHG0000", true, {0, 10, 0, 0, 0.0}},
        PhgCase{"NineIsOmni", "xPHG9999 text", true, {81, 5120, 9, 0, 240.9982}},
        PhgCase{"NorthIs360", "PHG2368", true, {4, 80, 6, 360, 11.9486}},
        PhgCase{"FirstOneCounts", "PHG5390PHG3150", true, {25, 80, 9, 0, 22.4537}},
        PhgCase{"GarbledOneSkipped", "PHGR12 PHG2360", true, {4, 80, 6, 0, 11.9486}},
        PhgCase{"Absent", "=4903.50N/07201.75W#no coverage", false, {}},
        PhgCase{"LowerCaseIsNotPhg", "phg5132", false, {}},
        PhgCase{"TooShortAtEnd", "PHG513", false, {}}, PhgCase{"OnlyTheLetters", "PHG", false, {}},
        PhgCase{"NotDigits", "PHG5x32", false, {}}, PhgCase{"Empty", "", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vuzeve
