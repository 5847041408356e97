#pragma once

#include <cstdint>

namespace vuzeve {

// Calendar time as the data files store it: eight unsigned 16-bit fields, 16 bytes on disk.
// Station records and objects use local time, messages and DX spots UTC.
struct SystemTime {
    uint16_t year = 0;
    uint16_t month = 0;      // 1..12
    uint16_t dayOfWeek = 0;  // 0 = Sunday
    uint16_t day = 0;        // 1..31
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;

    friend bool operator==(const SystemTime&, const SystemTime&) = default;
};

// Seconds since 1970-01-01 00:00:00 of the calendar fields, read as one uniform time scale
// (no time zone): differences of two values in the same zone are elapsed seconds.
int64_t ToEpochSeconds(const SystemTime& time);
// The inverse of ToEpochSeconds, with the day of the week filled in.
SystemTime FromEpochSeconds(int64_t seconds, uint16_t milliseconds = 0);
// Seconds from `from` to `to` (negative when `to` is earlier).
int64_t SecondsBetween(const SystemTime& from, const SystemTime& to);

}  // namespace vuzeve
