/*
 * Checks that IsDefaultCall treats empty, blank-only and placeholder calls as unset, whatever the
 * case, a digit zero for the O, surrounding blanks or an SSID, while longer, shorter or prefixed
 * look-alikes and real calls are not.
 */
#include "base/owncall.h"

#include <gtest/gtest.h>

namespace vuzeve {
namespace {

TEST(OwnCall, PlaceholdersAndEmptyAreNoCall) {
    const struct {
        const char* call;
        bool unset;
    } cases[] = {
        {"", true},         {"   ", true},       {"NOCALL", true},   {"N0CALL", true},
        {"nocall", true},   {"N0CALL-7", true},  {" NOCALL ", true}, {"-9", true},
        {"DL1ABC", false},  {"DL1ABC-9", false}, {"NOCALLS", false}, {"N0CAL", false},
        {"XNOCALL", false}, {"W1AW", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDefaultCall(c.call), c.unset) << '"' << c.call << '"';
    }
}

}  // namespace
}  // namespace vuzeve
