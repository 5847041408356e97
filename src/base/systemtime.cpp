/*
 * Converts the data files' calendar fields to and from a count of seconds since 1970-01-01 on one
 * uniform scale. The day count follows the civil-from-days and days-from-civil arithmetic on
 * 400-year eras that begin in March. Differences between two stamps come from subtracting their
 * counts; milliseconds and the weekday field are ignored on the way in.
 */
#include "base/systemtime.h"

namespace vuzeve {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day at the end of the year, so January and February
    // belong to the previous year.
    y -= m <= 2 ? 1 : 0;
    // Each era is 400 years, 146097 days; the shift of 399 makes the division round down for
    // negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year from March 1: month 3 gives 0, month 4 gives (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The constant moves day 0 of the count to 1970-01-01.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

int64_t ToEpochSeconds(const SystemTime& time) {
    // A month outside 1..12, such as the zeroed default, is read as January.
    const unsigned month = time.month >= 1 && time.month <= 12 ? time.month : 1;
    const int64_t days = DaysFromCivil(time.year, month, time.day);
    return days * 86400 + int64_t{time.hour} * 3600 + int64_t{time.minute} * 60 + time.second;
}

SystemTime FromEpochSeconds(int64_t seconds, uint16_t milliseconds) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Division rounds toward zero, so a negative remainder is moved into the previous day: -1
    // second gives day -1, rest 86399, hence 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;

    SystemTime t;
    t.year = static_cast<uint16_t>(y + (m <= 2 ? 1 : 0));
    t.month = static_cast<uint16_t>(m);
    t.day = static_cast<uint16_t>(d);
    // 1970-01-01 was a Thursday.
    t.dayOfWeek = static_cast<uint16_t>(((days % 7) + 7 + 4) % 7);
    t.hour = static_cast<uint16_t>(rest / 3600);
    t.minute = static_cast<uint16_t>((rest / 60) % 60);
    t.second = static_cast<uint16_t>(rest % 60);
    t.milliseconds = milliseconds;
    return t;
}

int64_t SecondsBetween(const SystemTime& from, const SystemTime& to) {
    return ToEpochSeconds(to) - ToEpochSeconds(from);
}

}  // namespace vuzeve
