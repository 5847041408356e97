/*
 * Checks the settings helpers that turn stored text and numbers into dialog choices and back:
 * transmit port lists, symbol item values, PHG codes, unit choice codes, and the own position
 * written both as decimal degrees and as APRS position text. SelectedPorts and PortsText are
 * checked as a pair, the text written again from what was read. StoreOwnPosition and ReadDegrees
 * are checked through a MemoryProfile and through plain strings.
 */
#include "settings/settingsvalues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "base/memoryprofile.h"

namespace vuzeve::settings {
namespace {

// stored is the saved comma list, count the number of ports in the table, selected the expected
// indices and storedAgain what PortsText makes of them.
struct PortCase {
    const char* name;
    std::string stored;
    size_t count;
    std::vector<size_t> selected;
    std::string storedAgain;
};

class TransmitPortsTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(TransmitPortsTest, SelectionAndText) {
    const PortCase& c = GetParam();
    const std::vector<size_t> selected = SelectedPorts(c.stored, c.count);
    EXPECT_EQ(selected, c.selected);
    // Reading and then writing gives the text in a set form: indices ascending, each once, each
    // followed by a comma.
    EXPECT_EQ(PortsText(selected), c.storedAgain);
}

// Pieces are split at commas and empty ones skipped; a piece that is not a number reads as 0, and
// a negative one or one at or past count is left out. An empty text selects nothing, unlike
// AllPortsText(count).
INSTANTIATE_TEST_SUITE_P(
    Cases, TransmitPortsTest,
    ::testing::Values(PortCase{"AllWhenNothingIsStored", AllPortsText(3), 3, {0, 1, 2}, "0,1,2,"},
                      PortCase{"NoPortsNoText", AllPortsText(0), 0, {}, ""},
                      PortCase{"Ascending", "2,0,", 3, {0, 2}, "0,2,"},
                      PortCase{"RepeatsOnce", "1,1,", 2, {1}, "1,"},
                      PortCase{"PortBeyondTheTableLeftOut", "0,5,", 2, {0}, "0,"},
                      PortCase{"LastCommaMissing", "1", 2, {1}, "1,"},
                      PortCase{"EmptyPieces", ",,1,,", 2, {1}, "1,"},
                      PortCase{"TwoDigits", "10,", 11, {10}, "10,"},
                      PortCase{"TextReadsAsPortZero", "x,", 2, {0}, "0,"},
                      PortCase{"NegativeLeftOut", "-1,", 2, {}, ""},
                      PortCase{"NoneSelected", "", 4, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// PortsText sorts its input itself, so the order of the vector it gets does not matter.
TEST(SettingsValues, PortsTextSortsWhatItIsGiven) {
    EXPECT_EQ(PortsText({3, 0, 12}), "0,3,12,");
    EXPECT_EQ(PortsText({}), "");
}

TEST(SettingsValues, SymbolItemsAndTheirTables) {
    const struct {
        int value;
        int table;
        int index;
    } cases[] = {{0, 0, 0}, {12, 0, 12}, {93, 0, 93}, {94, 1, 0}, {94 + 29, 1, 29}, {187, 1, 93}};
    for (const auto& c : cases) {
        const SymbolSetting symbol = SymbolFromItemValue(c.value);
        EXPECT_EQ(symbol.table, c.table) << c.value;
        EXPECT_EQ(symbol.index, c.index) << c.value;
        EXPECT_EQ(SymbolItemValue(c.table, c.index), c.value);
    }

    // The choice list is sorted by value, leaves out undefined symbols (value 1 among them) and
    // stays below two full tables.
    const auto& items = SymbolChoiceItems();
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(),
                               [](const auto& a, const auto& b) { return a.value < b.value; }));
    EXPECT_TRUE(std::none_of(items.begin(), items.end(),
                             [](const auto& item) { return item.name == "Undefined"; }));
    // The house (the default own symbol) and the first symbol of the alternate table are there.
    const auto find = [&](int value) {
        return std::find_if(items.begin(), items.end(),
                            [value](const auto& item) { return item.value == value; });
    };
    ASSERT_NE(find(12), items.end());
    EXPECT_EQ(find(12)->name, "House QTH (VHF)");
    EXPECT_NE(find(94), items.end());
    EXPECT_EQ(find(1), items.end());  // '"' is undefined in the primary table
    EXPECT_EQ(items.front().value, 0);
    EXPECT_LT(items.back().value, 2 * kSymbolsPerTable);
}

TEST(SettingsValues, PhgCodesAreRoundedSquareRoots) {
    const struct {
        double entered;
        int code;
        long long shownAgain;
    } cases[] = {{50, 7, 49},  {49, 7, 49},    {0, 0, 0},  {2.24, 1, 1},
                 {2.25, 2, 4}, {100, 10, 100}, {-5, 0, 0}, {1e30, INT_MAX, 4611686014132420609LL}};
    for (const auto& c : cases) {
        EXPECT_EQ(PhgCode(c.entered), c.code) << c.entered;
        EXPECT_EQ(PhgShown(PhgCode(c.entered)), c.shownAgain) << c.entered;
    }
}

TEST(SettingsValues, UnitChoicesCarryTheirCodes) {
    const auto codes = [](std::span<const UnitChoice> choices) {
        std::vector<int> out;
        for (const UnitChoice& choice : choices) {
            out.push_back(choice.code);
        }
        return out;
    };
    // Each unit list carries its numeric code in display order; the altitude list reuses length
    // code 9, labelled Feet, and code 6.
    EXPECT_EQ(codes(SpeedUnits()), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(codes(LengthUnits()), (std::vector<int>{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(codes(TemperatureUnits()), (std::vector<int>{0, 1}));
    EXPECT_EQ(codes(AltitudeUnits()), (std::vector<int>{9, 6}));
    EXPECT_EQ(codes(CoordinateFormats()), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(codes(RainUnits()), (std::vector<int>{17, 16}));
    EXPECT_STREQ(AltitudeUnits()[0].label, "Feet");
    EXPECT_STREQ(LengthUnits()[4].label, "feet");

    const struct {
        int code;
        const char* word;
    } words[] = {{5, "Km"}, {7, "Km"}, {8, "Miles"}, {10, "Miles"}, {4, ""}, {11, ""}};
    for (const auto& w : words) {
        EXPECT_STREQ(DistanceUnitWord(w.code), w.word) << w.code;
    }
}

TEST(SettingsValues, OwnPositionIsStoredInBothForms) {
    MemoryProfile profile;
    // 40.5 is 40 degrees 30 minutes, so 4030.00N, and -151.2 is 151 degrees 12 minutes west, so
    // 15112.00W, the degrees padded to two and three digits; the decimal copies keep six places.
    StoreOwnPosition(profile, 40.5, -151.2);
    EXPECT_EQ(profile.ReadText("SETTINGS", "LATITUDE", ""), "40.500000");
    EXPECT_EQ(profile.ReadText("SETTINGS", "LONGITUDE", ""), "-151.200000");
    EXPECT_EQ(profile.ReadText("SETTINGS", "POSLATITUDE", ""), "4030.00N");
    EXPECT_EQ(profile.ReadText("SETTINGS", "POSLONGITUDE", ""), "15112.00W");
    // -0.25 is 15 minutes south of the equator, so a negative value picks S even with zero
    // degrees.
    StoreOwnPosition(profile, -0.25, 0.5);
    EXPECT_EQ(profile.ReadText("SETTINGS", "LATITUDE", ""), "-0.250000");
    EXPECT_EQ(profile.ReadText("SETTINGS", "POSLATITUDE", ""), "0015.00S");
    EXPECT_EQ(profile.ReadText("SETTINGS", "POSLONGITUDE", ""), "00030.00E");
}

TEST(SettingsValues, StoredDegreesReadBack) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"40.500000", 40.5}, {" -3.25", -3.25}, {"+7", 7.0},    {"12abc", 12.0},
                 {"", 0.0},           {"x", 0.0},        {"1e400", 0.0}, {"nan", 0.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ReadDegrees(c.text), c.value) << c.text;
    }
}

}  // namespace
}  // namespace vuzeve::settings
