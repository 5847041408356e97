/*
 * Builds a moving station's Mic-E report from a GPS fix and decides when to send it. BuildFrame
 * encodes position, course and speed, then appends the symbol and table from the "GPS" settings.
 * Decide compares the fix with the time and position that the last Transmit recorded, and OnFix
 * joins the two. Until Transmit runs, Decide returns kFirst for every fix with a position, because
 * Transmit sets m_transmitted and the reference values.
 */
#include "gps/gpsbeacon.h"

#include <cmath>
#include <string_view>

#include "aprs/coordinates.h"
#include "aprs/decimaltext.h"
#include "aprs/mice.h"
#include "aprs/units.h"
#include "settings/settingsvalues.h"

namespace vuzeve {

namespace {

constexpr const char* kSection = "GPS";
constexpr int kSymbolCount = 94;
constexpr char kFirstSymbolCode = '!';
constexpr int kMaxMicESpeed = 799;

// Whole degrees 0..359 of a course as received (360 and beyond wrap, garbage reads as 0).
int WholeCourse(double course) {
    // Negative or non-finite courses read as 0; fmod keeps 359.9 as 359 and turns 725 into 5.
    if (!std::isfinite(course) || course < 0.0) {
        return 0;
    }
    return static_cast<int>(std::fmod(course, 360.0));
}

int WholeSpeed(double speed) {
    if (!std::isfinite(speed) || speed < 0.0) {
        return 0;
    }
    // Speeds are capped at kMaxMicESpeed, so 1200 knots goes out as 799.
    return speed >= kMaxMicESpeed ? kMaxMicESpeed : static_cast<int>(speed);
}

}  // namespace

const char* GpsBeaconReasonText(GpsBeacon::Reason reason) {
    switch (reason) {
        case GpsBeacon::Reason::kNone:
            return "not due";
        case GpsBeacon::Reason::kFirst:
            return "first fix";
        case GpsBeacon::Reason::kTime:
            return "time";
        case GpsBeacon::Reason::kDistance:
            return "distance";
    }
    return "";
}

GpsBeacon::GpsBeacon(const Profile& profile, const Clock& clock, Transmitter& transmitter)
    : m_profile(profile), m_clock(clock), m_transmitter(transmitter) {}

std::optional<GpsBeacon::Frame> GpsBeacon::BuildFrame(const GpsFix& fix) const {
    if (!fix.hasPosition) {
        return std::nullopt;
    }
    Frame frame;
    if (!EncodeMicE(fix.aprsLatitude, fix.aprsLongitude, WholeCourse(fix.course),
                    WholeSpeed(fix.speed), frame.destination, frame.info)) {
        return std::nullopt;
    }
    int32_t symbol = m_profile.ReadInt(kSection, "POSICON", kDefaultSymbol);
    // An out-of-range index falls back to kDefaultSymbol. The character is '!' plus the index, so
    // 29 gives '>'. A table setting of 0 gives '/' and any other value gives '\\'.
    if (symbol < 0 || symbol >= kSymbolCount) {
        symbol = kDefaultSymbol;
    }
    frame.info += static_cast<char>(kFirstSymbolCode + symbol);
    frame.info += m_profile.ReadInt(kSection, "POSICONTABLE", 0) == 0 ? '/' : '\\';
    return frame;
}

std::string GpsBeacon::EchoText(const GpsFix& fix, const Frame& frame) const {
    std::string text = " 0:Fm ";
    text += m_profile.ReadText(kSection, "CALL", "NOCALL");
    text += " To ";
    text += frame.destination;
    text += " <UI pid=F0 Len=";
    text += std::to_string(frame.info.size());
    text += " >[";
    text += fix.timeText;
    text += "]\n";
    text += frame.info;
    text += '\n';
    return text;
}

GpsBeacon::Reason GpsBeacon::Decide(const GpsFix& fix) const {
    if (!fix.hasPosition) {
        return Reason::kNone;
    }
    if (!m_transmitted) {
        return Reason::kFirst;
    }
    const int32_t everyMinutes = m_profile.ReadInt(kSection, "TXEVERYTIME", 10);
    if (everyMinutes != 0) {
        // Whole minutes are truncated and the test is strict: with TXEVERYTIME 10, the beacon goes
        // only once 11 whole minutes (660 s) have passed.
        const int64_t minutes = (m_clock.SteadyMilliseconds() - m_lastSteadyMs) / 60000;
        if (minutes > everyMinutes) {
            return Reason::kTime;
        }
    }
    const double latitude = Latitude(fix.aprsLatitude, kTypedForm).Value();
    const double longitude = Longitude(fix.aprsLongitude, kTypedForm).Value();
    // The distance from the last sent position is in km unless the unit word is "Miles". The
    // comparison is strict, so moving exactly TXEVERYDISTANCE does not trigger.
    double moved = DistanceKm(m_lastLatitude, m_lastLongitude, latitude, longitude);
    // The GPS page shows the distance in the operator's unit: miles where distances are miles.
    if (std::string_view(settings::DistanceUnitWord(m_profile.ReadInt(
            kUnitSection, kDistanceFormatKey, kDefaultDistanceFormat))) == "Miles") {
        moved *= GeoConstants::kKmToMiles;
    }
    if (m_profile.ReadInt(kSection, "TXEVERYDISTANCE", 2) < moved) {
        return Reason::kDistance;
    }
    return Reason::kNone;
}

int GpsBeacon::Transmit(const GpsFix& fix, const Frame& frame) {
    // The state is recorded before the connection check. Without a connection the fix still counts
    // as sent, and the next beacon again waits for time or distance.
    m_transmitted = true;
    m_lastTime = m_clock.LocalNow();
    m_lastSteadyMs = m_clock.SteadyMilliseconds();
    m_lastLatitude = Latitude(fix.aprsLatitude, kTypedForm).Value();
    m_lastLongitude = Longitude(fix.aprsLongitude, kTypedForm).Value();
    if (!m_transmitter.IsConnected()) {
        return 0;
    }
    const std::string call = m_profile.ReadText(kSection, "CALL", "NOCALL");
    const std::string via = m_profile.ReadText(kSection, "VIAPATH", "");
    const std::string ports = m_profile.ReadText(kSection, "RADIOPORTSTX", "");
    int sent = 0;
    // Port numbers separated by ","; empty (or blank) pieces are skipped.
    size_t pos = 0;
    // Each comma-separated piece with a non-blank character sends one frame, so "1, ,3" sends
    // twice and returns 2. A trailing comma ends the loop without an empty piece.
    while (pos < ports.size()) {
        size_t end = ports.find(',', pos);
        if (end == std::string::npos) {
            end = ports.size();
        }
        const std::string_view piece = std::string_view(ports).substr(pos, end - pos);
        if (piece.find_first_not_of(" \t") != std::string_view::npos) {
            const int port = ReadLeadingInt(piece);
            m_transmitter.SendPacketUn(frame.info, call, frame.destination, via, port);
            ++sent;
        }
        pos = end + 1;
    }
    return sent;
}

GpsBeacon::Reason GpsBeacon::OnFix(const GpsFix& fix, const Frame& frame) {
    const Reason reason = Decide(fix);
    // Transmit's count is dropped, so the reason reports the decision even when nothing went out.
    if (reason != Reason::kNone) {
        Transmit(fix, frame);
    }
    return reason;
}

}  // namespace vuzeve
