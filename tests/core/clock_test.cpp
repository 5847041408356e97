#include "base/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vuzeve {
namespace {

// Sets the process's time zone for one test and puts the old one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            m_old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (m_old) {
            setenv("TZ", m_old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

struct LocalToUtcCase {
    const char* name;
    SystemTime local;
    SystemTime utc;
};

class SystemClockLocalToUtcTest : public ::testing::TestWithParam<LocalToUtcCase> {};

// Central European rules, written out so no zone database is needed: the offset of the date
// entered counts, not the one of the day the conversion runs.
TEST_P(SystemClockLocalToUtcTest, UsesTheOffsetOfThatDate) {
    const ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const LocalToUtcCase& c = GetParam();
    EXPECT_EQ(SystemClock().LocalToUtc(c.local), c.utc);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemClockLocalToUtcTest,
    ::testing::Values(
        LocalToUtcCase{"Winter", {2026, 1, 5, 9, 14, 5, 0, 0}, {2026, 1, 5, 9, 13, 5, 0, 0}},
        LocalToUtcCase{"Summer", {2026, 7, 3, 15, 1, 30, 20, 7}, {2026, 7, 2, 14, 23, 30, 20, 7}},
        LocalToUtcCase{"NewYear", {2027, 1, 5, 1, 0, 10, 0, 0}, {2026, 12, 4, 31, 23, 10, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ManualClockTest, LocalToUtcSubtractsTheOffset) {
    const ManualClock clock({2026, 1, 0, 4, 12, 0, 0, 0}, -4 * 3600);
    EXPECT_EQ(clock.LocalToUtc({2026, 1, 0, 4, 22, 15, 0, 0}),
              (SystemTime{2026, 1, 1, 5, 2, 15, 0, 0}));
}

}  // namespace
}  // namespace vuzeve
