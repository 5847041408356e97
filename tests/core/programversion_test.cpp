/*
 * Checks ProgramVersion::FromBuildDate on dates laid out like the __DATE__ macro, with a
 * blank-padded day. The year becomes major, and minor is the month times 100 plus the day, so Jan
 * 5 gives 105. DateText gives a two-digit day, the month name and the year. Unknown months, empty
 * text and a null pointer give zero.
 */
#include "base/programversion.h"

#include <gtest/gtest.h>

namespace vuzeve {
namespace {

TEST(ProgramVersion, FromBuildDate) {
    struct Case {
        const char* date;
        int major;
        int minor;
        const char* text;
    };
    const Case cases[] = {
        {"Dec 23 2003", 2003, 1223, "23Dec2003"},
        {"Jan  5 2026", 2026, 105, "05Jan2026"},
        {"Sep 30 2026", 2026, 930, "30Sep2026"},
        {"Oct  1 2027", 2027, 1001, "01Oct2027"},
    };
    for (const Case& c : cases) {
        const auto v = ProgramVersion::FromBuildDate(c.date);
        EXPECT_EQ(v.major, c.major) << c.date;
        EXPECT_EQ(v.minor, c.minor) << c.date;
        EXPECT_EQ(v.DateText(), c.text) << c.date;
    }
    EXPECT_EQ(ProgramVersion::FromBuildDate("Foo 12 2003").major, 0);
    EXPECT_EQ(ProgramVersion::FromBuildDate("").major, 0);
    EXPECT_EQ(ProgramVersion::FromBuildDate(nullptr).minor, 0);
}

}  // namespace
}  // namespace vuzeve
