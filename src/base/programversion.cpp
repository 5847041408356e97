/*
 * Turns the compiler's build date into a version number and back: FromBuildDate reads the fixed
 * "Mmm dd yyyy" text into year and month-and-day numbers, Current applies it to this build, and
 * DateText prints the stored numbers as a compact date.
 */
#include "base/programversion.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vuzeve {

namespace {
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

ProgramVersion ProgramVersion::FromBuildDate(const char* dateText) {
    ProgramVersion v;
    // Eleven characters is the full "Mmm dd yyyy" form; any shorter text leaves the version at
    // 0.0.
    if (dateText == nullptr || std::strlen(dateText) < 11) {
        return v;
    }
    int month = 0;
    for (int i = 0; i < 12; ++i) {
        if (std::strncmp(dateText, kMonths[i], 3) == 0) {
            month = i + 1;
        }
    }
    // atoi skips the blank that pads a one-digit day, so month 3, day 5 gives minor 305.
    const int day = std::atoi(dateText + 4);
    const int year = std::atoi(dateText + 7);
    if (month == 0 || day < 1 || day > 31 || year <= 0) {
        return v;
    }
    v.major = year;
    v.minor = month * 100 + day;
    return v;
}

ProgramVersion ProgramVersion::Current() {
    return FromBuildDate(__DATE__);
}

std::string ProgramVersion::DateText() const {
    // Month and day read back from the minor number: three digits hold a one-digit month.
    const int month = minor / 100;
    const int day = minor % 100;
    const char* name = month >= 1 && month <= 12 ? kMonths[month - 1] : "???";
    char text[32];
    std::snprintf(text, sizeof text, "%02d%s%d", day, name, major);
    return text;
}

}  // namespace vuzeve
