/*
 * Checks RadioPortTable::Parse on "count;name;name;" texts. The leading number sets Count, capped
 * at kCapacity, and gives 0 when it is not a number or is negative. Names fill in up to that
 * count, and the last semicolon may be missing. Count may exceed the names given, names past the
 * count are dropped, names are cut to kNameLength, and Name for an index out of range gives an
 * empty string.
 */
#include "engine/radioporttable.h"

#include <gtest/gtest.h>

namespace vuzeve {
namespace {

struct PortCase {
    const char* name;
    const char* text;
    int count;
    std::vector<std::string> names;
};

class RadioPortTableTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(RadioPortTableTest, Parse) {
    RadioPortTable table;
    table.Parse(GetParam().text);
    EXPECT_EQ(table.Count(), GetParam().count);
    EXPECT_EQ(table.Names(), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadioPortTableTest,
    ::testing::Values(
        PortCase{"TwoPorts", "2;Port1 Sound card;Port2 TNC;", 2, {"Port1 Sound card", "Port2 TNC"}},
        PortCase{"AnnouncesMoreThanItNames", "3;A;B;", 3, {"A", "B"}},
        PortCase{"LastFieldWithoutSemicolon", "2;A;B", 2, {"A", "B"}},
        PortCase{"ExtraFieldsIgnored", "1;A;B;C;", 1, {"A"}}, PortCase{"Empty", "", 0, {}},
        PortCase{"NotANumber", "x;A;", 0, {}}, PortCase{"Negative", "-4;A;", 0, {}},
        PortCase{"CountOnly", "2", 2, {}},
        PortCase{"TooManyPortsCut", "100000;A;", RadioPortTable::kCapacity, {"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RadioPortTable, LongNameIsCut) {
    RadioPortTable table;
    table.Parse("1;" + std::string(500, 'n') + ";");
    ASSERT_EQ(table.Names().size(), 1u);
    EXPECT_EQ(table.Names()[0].size(), RadioPortTable::kNameLength);
    EXPECT_EQ(table.Name(5), "");
    EXPECT_EQ(table.Name(-1), "");
}

}  // namespace
}  // namespace vuzeve
