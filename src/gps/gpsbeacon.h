#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/clock.h"
#include "base/profile.h"
#include "base/systemtime.h"
#include "base/transmitter.h"
#include "gps/gpsfix.h"

namespace vuzeve {

// The moving station's Mic-E report, built from the receiver's fix with the settings of
// section "GPS": the own-position echo that shows it as if heard, and the beacon that goes
// out at the first fix, then when more than "TXEVERYTIME" whole minutes have passed (0: never
// by time) or the station moved more than "TXEVERYDISTANCE" from the last one sent (km, or
// miles when the distance unit is one of miles, as the GPS page labels it).
class GpsBeacon {
public:
    static constexpr int kDefaultSymbol = 29;  // ">": a car

    enum class Reason { kNone, kFirst, kTime, kDistance };

    // The report: six-character destination and the 9-character information field (Mic-E
    // position, course and speed, symbol code, symbol table).
    struct Frame {
        std::string destination;
        std::string info;
    };

    GpsBeacon(const Profile& profile, const Clock& clock, Transmitter& transmitter);

    // The report of `fix`; nothing before the first valid position, nor for a position Mic-E
    // cannot carry.
    std::optional<Frame> BuildFrame(const GpsFix& fix) const;
    // The monitor text of the report as the decoder and the monitor read a heard frame.
    std::string EchoText(const GpsFix& fix, const Frame& frame) const;
    // Whether `fix` is to go out now, and by which rule.
    Reason Decide(const GpsFix& fix) const;
    // Sends `frame` once on every port of "RADIOPORTSTX" (nothing without an engine
    // connection) and remembers when and where; returns the number of frames sent.
    int Transmit(const GpsFix& fix, const Frame& frame);
    // Decide, then Transmit when due.
    Reason OnFix(const GpsFix& fix, const Frame& frame);

    // Forgets the last transmission: the next fix goes out at once.
    void Forget() { m_transmitted = false; }
    bool HasTransmitted() const { return m_transmitted; }
    // Local time of the last transmission.
    const SystemTime& LastTransmission() const { return m_lastTime; }

private:
    const Profile& m_profile;
    const Clock& m_clock;
    Transmitter& m_transmitter;
    bool m_transmitted = false;
    SystemTime m_lastTime;
    // The interval is measured on the steady clock: a clock set back (or the end of summer
    // time) must not hold the beacon back for an hour.
    int64_t m_lastSteadyMs = 0;
    double m_lastLatitude = 0.0;
    double m_lastLongitude = 0.0;
};

// Text of a beacon reason for the trace and the view.
const char* GpsBeaconReasonText(GpsBeacon::Reason reason);

}  // namespace vuzeve
