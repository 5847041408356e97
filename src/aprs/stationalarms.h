#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/profile.h"

namespace vuzeve {

// The stations the operator wants to hear about ("Alarm" of a station's menu): a mark per
// call, kept in the profile so it holds across restarts. A frame of a marked station sounds
// the alarm, from the radio or the internet gateway alike.
//
// In the profile, section "ALARMS": "COUNT" and the calls as "CALL0" … "CALL<COUNT-1>" (one
// key each, as object names may hold any printable character). Every change writes the whole
// list at once; keys past COUNT are left over from a longer list and are not read.
class StationAlarms {
public:
    static constexpr const char* kSection = "ALARMS";
    // Copies of one frame through several digipeaters arrive within seconds: one hearing.
    static constexpr int64_t kRepeatMs = 30000;
    // A damaged COUNT must not make the start read keys for ever.
    static constexpr int32_t kMaxAlarms = 1000;

    // Reads the marks from the profile.
    StationAlarms(Profile& profile, const Clock& clock);
    // Reads the marks from the profile again (the document does at its start).
    void Load();

    bool IsSet(std::string_view call) const;
    // Sets or clears the mark of a call and writes the list.
    void Set(std::string_view call, bool on);
    // Turns the mark of a call over and writes the list; returns the new state.
    bool Toggle(std::string_view call);
    const std::set<std::string, std::less<>>& Calls() const { return m_calls; }

    // Whether a frame that created or updated the station `call` sounds its alarm now: the
    // call is marked and its alarm did not sound within kRepeatMs.
    bool Triggers(std::string_view call);

private:
    void Save();

    Profile& m_profile;
    const Clock& m_clock;
    std::set<std::string, std::less<>> m_calls;
    std::map<std::string, int64_t, std::less<>> m_lastSounded;  // steady milliseconds
};

}  // namespace vuzeve
