#include "base/clock.h"

#include <chrono>
#include <ctime>

namespace vuzeve {

namespace {

SystemTime FromTm(const std::tm& tm, int milliseconds) {
    SystemTime t;
    t.year = static_cast<uint16_t>(tm.tm_year + 1900);
    t.month = static_cast<uint16_t>(tm.tm_mon + 1);
    t.dayOfWeek = static_cast<uint16_t>(tm.tm_wday);
    t.day = static_cast<uint16_t>(tm.tm_mday);
    t.hour = static_cast<uint16_t>(tm.tm_hour);
    t.minute = static_cast<uint16_t>(tm.tm_min);
    t.second = static_cast<uint16_t>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
    t.milliseconds = static_cast<uint16_t>(milliseconds);
    return t;
}

std::pair<std::time_t, int> WallNow() {
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return {static_cast<std::time_t>(ms / 1000), static_cast<int>(ms % 1000)};
}

}  // namespace

SystemTime Clock::LocalToUtc(const SystemTime& local) const {
    const int64_t offset = SecondsBetween(UtcNow(), LocalNow());
    // The two readings are a moment apart: offsets are whole minutes.
    const int64_t rounded = (offset >= 0 ? offset + 30 : offset - 30) / 60 * 60;
    return FromEpochSeconds(ToEpochSeconds(local) - rounded, local.milliseconds);
}

SystemTime SystemClock::LocalNow() const {
    // The decoder stamps every frame heard with the local time, hundreds a second: read the
    // coarse wall clock (a few milliseconds fine, and far cheaper) and convert a second to
    // calendar fields only once per thread. Zone and daylight changes fall on whole seconds.
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    thread_local std::time_t cachedSecond = -1;
    thread_local std::tm cachedTm{};
    if (now.tv_sec != cachedSecond) {
        localtime_r(&now.tv_sec, &cachedTm);
        cachedSecond = now.tv_sec;
    }
    return FromTm(cachedTm, static_cast<int>(now.tv_nsec / 1000000));
}

SystemTime SystemClock::UtcNow() const {
    auto [seconds, ms] = WallNow();
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return FromTm(tm, ms);
}

int64_t SystemClock::SteadyMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SystemTime SystemClock::LocalToUtc(const SystemTime& local) const {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // the zone's rules decide whether daylight saving applies on that date
    const std::time_t seconds = std::mktime(&tm);
    if (seconds == static_cast<std::time_t>(-1)) {
        return Clock::LocalToUtc(local);
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return FromTm(utc, local.milliseconds);
}

ManualClock::ManualClock(SystemTime localStart, int64_t utcOffsetSeconds)
    : m_localMs(ToEpochSeconds(localStart) * 1000 + localStart.milliseconds),
      m_utcOffsetSeconds(utcOffsetSeconds) {}

SystemTime ManualClock::LocalNow() const {
    return FromEpochSeconds(m_localMs / 1000, static_cast<uint16_t>(m_localMs % 1000));
}

SystemTime ManualClock::UtcNow() const {
    const int64_t utcMs = m_localMs - m_utcOffsetSeconds * 1000;
    return FromEpochSeconds(utcMs / 1000, static_cast<uint16_t>(utcMs % 1000));
}

SystemTime ManualClock::LocalToUtc(const SystemTime& local) const {
    return FromEpochSeconds(ToEpochSeconds(local) - m_utcOffsetSeconds, local.milliseconds);
}

void ManualClock::AdvanceMilliseconds(int64_t ms) {
    m_localMs += ms;
    m_steadyMs += ms;
}

void ManualClock::SetLocal(const SystemTime& local) {
    m_localMs = ToEpochSeconds(local) * 1000 + local.milliseconds;
}

}  // namespace vuzeve
