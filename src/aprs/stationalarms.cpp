/*
 * Keeps the marked calls as a sorted set mirrored into the profile: Set and Toggle rewrite the
 * whole list on every real change, and Triggers limits each marked call to one alarm per kRepeatMs
 * on the steady clock.
 */
#include "aprs/stationalarms.h"

#include <algorithm>

namespace vuzeve {

namespace {

// Index 3 gives the key "CALL3".
std::string CallKey(int32_t index) {
    return "CALL" + std::to_string(index);
}

}  // namespace

StationAlarms::StationAlarms(Profile& profile, const Clock& clock)
    : m_profile(profile), m_clock(clock) {
    Load();
}

void StationAlarms::Load() {
    m_calls.clear();
    // A negative COUNT reads nothing and a larger one stops at kMaxAlarms; empty entries are
    // skipped.
    const int32_t count = std::clamp(m_profile.ReadInt(kSection, "COUNT", 0), 0, kMaxAlarms);
    for (int32_t i = 0; i < count; ++i) {
        std::string call = m_profile.ReadText(kSection, CallKey(i), "");
        if (!call.empty()) {
            m_calls.insert(std::move(call));
        }
    }
}

void StationAlarms::Save() {
    int32_t index = 0;
    for (const std::string& call : m_calls) {
        m_profile.WriteText(kSection, CallKey(index++), call);
    }
    // Calls go out in sorted order, and COUNT is written after them.
    m_profile.WriteInt(kSection, "COUNT", index);
}

bool StationAlarms::IsSet(std::string_view call) const {
    return m_calls.find(call) != m_calls.end();
}

void StationAlarms::Set(std::string_view call, bool on) {
    // An empty call or an unchanged state returns without writing the profile.
    if (call.empty() || IsSet(call) == on) {
        return;
    }
    if (on) {
        m_calls.emplace(call);
    } else {
        m_calls.erase(m_calls.find(call));
        // Forgetting the last alarm time lets a call that is marked again sound at its next frame.
        if (const auto sounded = m_lastSounded.find(call); sounded != m_lastSounded.end()) {
            m_lastSounded.erase(sounded);
        }
    }
    Save();
}

bool StationAlarms::Toggle(std::string_view call) {
    const bool on = !IsSet(call);
    Set(call, on);
    return IsSet(call);
}

bool StationAlarms::Triggers(std::string_view call) {
    // Every decoded frame asks: nothing marked is the usual answer, found at once.
    if (m_calls.empty() || !IsSet(call)) {
        return false;
    }
    const int64_t now = m_clock.SteadyMilliseconds();
    auto sounded = m_lastSounded.find(call);
    if (sounded == m_lastSounded.end()) {
        m_lastSounded.emplace(call, now);
        return true;
    }
    // Silent frames do not move the time: after an alarm at 1000 ms, a frame at 20000 stays
    // silent, and one at 31000 sounds and restarts the window.
    if (now - sounded->second < kRepeatMs) {
        return false;
    }
    sounded->second = now;
    return true;
}

}  // namespace vuzeve
