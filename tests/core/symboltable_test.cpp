/*
 * Tests the symbol lookup that gives a name, a station type and an image index for a table
 * character and a symbol code, and the text for each station type. A parameterised suite checks
 * single rows. Further tests check that codes outside the printable range give an empty name and
 * -1, and that every code from '!' to '~' is named in both tables.
 */
#include "aprs/symboltable.h"

#include <gtest/gtest.h>

namespace vuzeve {
namespace {

struct SymbolCase {
    const char* name;
    char table;
    char code;
    const char* symbolName;
    int type;
    int image;
};

class SymbolTableTest : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(SymbolTableTest, Row) {
    const SymbolCase& c = GetParam();
    // The 'S' and '1' rows show that these table characters are looked up like the backslash
    // table.
    EXPECT_EQ(SymbolTable::Name(c.table, c.code), c.symbolName);
    EXPECT_EQ(SymbolTable::Type(c.table, c.code), c.type);
    EXPECT_EQ(SymbolTable::ImageIndex(c.table, c.code), c.image);
}

// In these rows the image index is the code's offset from '!', plus 94 in the backslash table. For
// example, '>' is 29 in the primary table and 123 in the other, and '~' ends the tables at 93 and
// 187.
INSTANTIATE_TEST_SUITE_P(
    Rows, SymbolTableTest,
    ::testing::Values(
        SymbolCase{"PrimaryFirst", '/', '!', "Police,Sherif", kFixed, 0},
        SymbolCase{"PrimaryHouse", '/', '-', "House QTH (VHF)", kFixed, 12},
        SymbolCase{"PrimaryCar", '/', '>', "Car", kMobile, 29},
        SymbolCase{"PrimaryDigi", '/', '#', "Digi", kDigi, 2},
        SymbolCase{"PrimaryNode", '/', 'n', "Node", kDigi, 77},
        SymbolCase{"PrimaryTcpip", '/', 'I', "TCP/IP", kTcpip, 40},
        SymbolCase{"PrimaryWeather", '/', '_', "Weather Station(Blue)", kWeather, 62},
        SymbolCase{"PrimaryNws", '/', 'W', "National Wether Service Station", kWeather, 54},
        SymbolCase{"PrimaryCircle7", '/', '7', "Circle 7", kFixed, 22},
        SymbolCase{"PrimaryGrave", '/', '`', "Dish Antenna", kFixed, 63},
        SymbolCase{"PrimaryVan", '/', 'v', "Van", kMobile, 85},
        SymbolCase{"PrimaryLast", '/', '~', "Undefined", kFixed, 93},
        SymbolCase{"AlternateFirst", '\\', '!', "Emergency", kFixed, 94},
        SymbolCase{"AlternateDigi", '\\', '#', "Digi(Overlay)", kDigi, 96},
        SymbolCase{"OverlayDigi", 'S', '#', "Digi(Overlay)", kDigi, 96},
        SymbolCase{"AlternateIndoorDigi", '\\', 'i', "Indoor digi(Overlay)", kDigi, 166},
        SymbolCase{"AlternateCar", '\\', '>', "Car(Overlay)", kMobile, 123},
        SymbolCase{"AlternateWxDigi", '\\', '_', "WX stn with Digi(Overlay)", kWeather, 156},
        SymbolCase{"AlternateRain", '\\', '`', "Rain", kWeather, 157},
        SymbolCase{"AlternateFog", '\\', '{', "Fog", kWeather, 184},
        SymbolCase{"AlternateCircle", '1', '0', "Circle (Overlay)", kFixed, 109},
        SymbolCase{"AlternateSignpost", '\\', 'm', "Value Signpost (3-char Display)", kFixed, 170},
        SymbolCase{"AlternateLast", '\\', '~', "Undefined", kFixed, 187},
        SymbolCase{"CodeBelowRange", '/', ' ', "", -1, -1},
        SymbolCase{"CodeAboveRange", '\\', '\x7f', "", -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolTable, CodesOutsideTheTablesAndEveryRowNamed) {
    // Codes are passed as int, so negative values and values past a byte are checked too; each
    // gives an empty name and -1.
    for (int code : {-1, 0, 0x20, 0x7F, 0xFF, 1000}) {
        EXPECT_EQ(SymbolTable::Name('/', code), "") << code;
        EXPECT_EQ(SymbolTable::Type('\\', code), -1) << code;
        EXPECT_EQ(SymbolTable::ImageIndex('/', code), -1) << code;
    }
    for (int code = '!'; code <= '~'; ++code) {
        EXPECT_FALSE(SymbolTable::Name('/', code).empty()) << code;
        EXPECT_FALSE(SymbolTable::Name('\\', code).empty()) << code;
    }
}

TEST(SymbolTable, StationTypeTexts) {
    EXPECT_STREQ(StationTypeText(kFixed), "Fixed");
    EXPECT_STREQ(StationTypeText(kMobile), "Mobile");
    EXPECT_STREQ(StationTypeText(kWeather), "Weather");
    EXPECT_STREQ(StationTypeText(kDigi), "Digi");
    EXPECT_STREQ(StationTypeText(kTcpip), "TCPIP");
    EXPECT_STREQ(StationTypeText(kObject), "Object");
    // Type numbers that have no text of their own, here 6 and -1, give Unknown.
    EXPECT_STREQ(StationTypeText(6), "Unknown");
    EXPECT_STREQ(StationTypeText(-1), "Unknown");
}

}  // namespace
}  // namespace vuzeve
