// The decoder of monitored frames: StationDatabase::Process and its handlers.
#include <cstring>
#include <optional>
#include <string_view>

#include "aprs/dxframesink.h"
#include "aprs/messageframesink.h"
#include "aprs/mice.h"
#include "aprs/monitorframe.h"
#include "aprs/phginfo.h"
#include "aprs/positionfield.h"
#include "aprs/stationdatabase.h"
#include "aprs/stationlistener.h"
#include "aprs/symboltable.h"
#include "aprs/weatherreport.h"
#include "base/prefetch.h"

namespace vuzeve {

namespace {

std::string_view From(std::string_view text, size_t offset) {
    return offset < text.size() ? text.substr(offset) : std::string_view();
}

// Symbol and the station type it implies; a code outside the tables keeps the old type.
void ApplySymbol(Station& station, char table, char code) {
    station.symbolTable = static_cast<unsigned char>(table);
    station.symbolCode = static_cast<unsigned char>(code);
    const int type = SymbolTable::Type(station.symbolTable, station.symbolCode);
    if (type >= 0) {
        station.type = type;
    }
}

// Course, speed and altitude a position carries; what it does not carry stays as it was.
struct Motion {
    std::optional<int> course;
    std::optional<double> speed;  // knots
    std::optional<int> altitude;  // feet
};

// Behind a weather symbol the course/speed digits are the wind, not the station's motion.
Motion MotionOf(const Position& position, std::string_view afterSymbol) {
    Motion motion;
    const bool weather = position.symbolCode == '_';
    if (position.compressed) {
        if (!weather && position.course && position.speedKnots) {
            motion.course = position.course;
            motion.speed = position.speedKnots;
        }
        if (position.altitudeFeet) {
            motion.altitude = position.altitudeFeet;
            return motion;
        }
    } else if (!weather) {
        if (const auto courseSpeed = ParseCourseSpeed(afterSymbol)) {
            motion.course = courseSpeed->first;
            motion.speed = courseSpeed->second;
        }
    }
    motion.altitude = ParseAltitude(afterSymbol);
    return motion;
}

void ApplyMotion(Station& station, const Motion& motion) {
    if (motion.course && motion.speed) {
        station.course = *motion.course;
        station.speed = *motion.speed;
    }
    if (motion.altitude) {
        station.altitude = *motion.altitude;
    }
}

}  // namespace

Station* StationDatabase::Process(std::string_view monitorText, FrameKind* kind) {
    MonitorFrame frame;
    if (!CutMonitorText(monitorText, frame)) {
        if (kind) {
            *kind = FrameKind::kRejected;
        }
        return nullptr;
    }
    return Process(frame, kind);
}

Station* StationDatabase::Process(const MonitorFrame& frame, FrameKind* kind) {
    FrameKind decoded = FrameKind::kIgnored;
    Station* station = nullptr;
    const std::string_view info = frame.info;
    const char type = frame.source.empty() || info.empty() ? '\0' : info.front();
    switch (type) {
        case '!':
        case '=': {
            const CallKey source = KeyOfCall(frame.source);
            station = DecodePositionOf(info, source, ComingRecord(source), frame.header);
            decoded = station ? FrameKind::kPosition : FrameKind::kRejected;
            break;
        }
        case '@':
        case '/': {
            // "/" is the same report as "@" from a station without messaging; relayed
            // frames already take it, and a quarter of the internet feed is made of it.
            const CallKey source = KeyOfCall(frame.source);
            station = DecodeTimestampedPositionOf(info, source, ComingRecord(source), frame.header);
            decoded = station ? FrameKind::kPosition : FrameKind::kRejected;
            break;
        }
        case '\'':
        case '`': {
            const CallKey source = KeyOfCall(frame.source);
            station =
                DecodeMicEOf(info, source, ComingRecord(source), frame.destination, frame.header);
            decoded = station ? FrameKind::kMicE : FrameKind::kRejected;
            break;
        }
        case ';':
            station = DecodeObject(info, frame.source, frame.header);
            decoded = station ? FrameKind::kObject : FrameKind::kRejected;
            break;
        case '>':
            DecodeStatus(info, frame.source);
            decoded = FrameKind::kStatus;
            break;
        case '}':
            station = DecodeRelayed(info, frame.source, &decoded);
            break;
        case ':':
            if (m_messageSink) {
                m_messageSink->OnMessageFrame(info, frame.source, frame.header);
            }
            decoded = FrameKind::kMessage;
            break;
        case 'D':
            if (info.size() > 1 && info[1] == 'X') {
                if (m_dxSink) {
                    m_dxSink->OnDxFrame(info, frame.source);
                }
                decoded = FrameKind::kDx;
            }
            break;
        case '\0':
            // A frame without a source is no monitored frame; an empty field says nothing.
            decoded = frame.source.empty() ? FrameKind::kRejected : FrameKind::kIgnored;
            break;
        default:
            break;
    }
    if (kind) {
        *kind = decoded;
    }
    return station;
}

StationDatabase::CallKey StationDatabase::KeyOfCall(std::string_view source) {
    const std::string_view call = source.substr(0, Station::kCallField - 1);
    return {call, HashCall(call)};
}

// The lookups of the decoder take no lock: Process runs on the thread that changes the
// database, and only that thread writes the indexes (under the lock, for the readers on other
// threads). A lock per lookup cost more than the lookup itself under the internet feed.

void StationDatabase::PrefetchSlot(std::string_view source) const {
    m_byCall.Prefetch(KeyOfCall(source).hash);
}

void StationDatabase::PrefetchRecord(std::string_view source) const {
    Candidate(KeyOfCall(source));
}

Station* StationDatabase::Candidate(const CallKey& source) const {
    Station* candidate = m_byCall.Candidate(source.hash);
    if (candidate) {
        PrefetchParts(*candidate);
    }
    return candidate;
}

Station* StationDatabase::ComingRecord(const CallKey& source) const {
    Station* candidate = Candidate(source);
    if (candidate) {
        // The beacon is rewritten by most frames; its text lies outside the record when long.
        PrefetchLine(candidate->beacon.data());
    }
    return candidate;
}

void StationDatabase::PrefetchParts(const Station& station) {
    // The decoder's fields share the record's first four cache lines (five when the record
    // does not start on a line).
    const char* at = reinterpret_cast<const char*>(&station);
    PrefetchLine(at);
    PrefetchLine(at + 64);
    PrefetchLine(at + 128);
    PrefetchLine(at + 192);
    PrefetchLine(at + 240);
}

Station* StationDatabase::FindOrCreate(const CallKey& source, Station* candidate, bool* created) {
    // The candidate heads the chain of its call when it has this call (the call index holds
    // no objects).
    if (candidate && candidate->m_call == source.call) {
        *created = false;
        return candidate;
    }
    Station* station = FindByCallLocked(source);
    *created = station == nullptr;
    if (!station) {
        auto fresh = std::make_unique<Station>(source.call, std::string_view());
        const std::lock_guard lock(m_mutex);
        fresh->m_id = m_nextId++;
        station = AppendLocked(std::move(fresh));
    }
    PrefetchParts(*station);
    return station;
}

void StationDatabase::NotifyDecoded(Station& station, bool created, const SystemTime& now) {
    station.isNew = created ? 1 : 0;
    if (created) {
        station.firstHeard = now;
    }
    const int32_t id = station.m_id;
    if (created) {
        Notify(&StationListener::OnStationAdded, id);
    } else {
        Notify(&StationListener::OnStationUpdated, id);
    }
}

Station* StationDatabase::DecodePosition(std::string_view info, std::string_view source,
                                         std::string_view header) {
    return DecodePositionOf(info, KeyOfCall(source), nullptr, header);
}

Station* StationDatabase::DecodePositionOf(std::string_view info, const CallKey& source,
                                           Station* candidate, std::string_view header) {
    const auto position = ParsePosition(From(info, 1));
    if (!position) {
        return nullptr;
    }
    // Worked out while the candidate's record is on its way.
    const std::string_view afterSymbol = From(info, 1 + position->length);
    const SystemTime now = m_clock.LocalNow();
    const Motion motion = MotionOf(*position, afterSymbol);
    const auto phg = ParsePhg(info);
    bool created = false;
    Station* station = FindOrCreate(source, candidate, &created);
    const bool weather = position->symbolCode == '_';
    if (weather) {
        PrefetchLine(&station->weather);
    }
    ApplySymbol(*station, position->symbolTable, position->symbolCode);
    station->SetPosition(position->latitude, position->longitude);
    station->lastHeard = now;
    ApplyMotion(*station, motion);
    if (phg) {
        station->phg = *phg;
    }
    // A compressed weather position carries its wind in the course/speed bytes.
    const bool weatherTaken =
        weather &&
        (position->compressed ? ApplyCompressedWeather(position->course, position->speedKnots,
                                                       afterSymbol, station->weather)
                              : ApplyWeather(afterSymbol, station->weather));
    if (weatherTaken) {
        station->type = kWeather;
    }
    station->SetBeacon(afterSymbol);
    station->RecordHeardPath(header);
    NotifyDecoded(*station, created, now);
    return station;
}

Station* StationDatabase::DecodeTimestampedPosition(std::string_view info, std::string_view source,
                                                    std::string_view header) {
    return DecodeTimestampedPositionOf(info, KeyOfCall(source), nullptr, header);
}

Station* StationDatabase::DecodeTimestampedPositionOf(std::string_view info, const CallKey& source,
                                                      Station* candidate, std::string_view header) {
    // Six digits of time and an indicator: the indicator then stands where the type would.
    if (info.size() < 8) {
        return nullptr;
    }
    const char indicator = info[7];
    const size_t shift = indicator == '/' || indicator == 'h' || indicator == 'z' ? 7 : 8;
    return DecodePositionOf(From(info, shift), source, candidate, header);
}

Station* StationDatabase::DecodeMicE(std::string_view info, std::string_view source,
                                     std::string_view destination, std::string_view header) {
    return DecodeMicEOf(info, KeyOfCall(source), nullptr, destination, header);
}

Station* StationDatabase::DecodeMicEOf(std::string_view info, const CallKey& source,
                                       Station* candidate, std::string_view destination,
                                       std::string_view header) {
    auto report = ::vuzeve::DecodeMicE(info, destination);
    if (!report) {
        return nullptr;
    }
    const SystemTime now = m_clock.LocalNow();
    bool created = false;
    Station* station = FindOrCreate(source, candidate, &created);
    ApplySymbol(*station, report->symbolTable, report->symbolCode);
    station->SetPosition(report->latitude, report->longitude);
    station->lastHeard = now;
    station->course = report->course;
    station->speed = report->speed;
    if (report->altitudeFeet) {
        station->altitude = *report->altitudeFeet;
    }
    if (const auto phg = ParsePhg(info)) {
        station->phg = *phg;
    }
    station->SetBeacon(report->comment);
    station->RecordHeardPath(header);
    // A track file that cannot be written costs the point, not the frame.
    station->AppendTrackPoint(m_dataFolder);
    NotifyDecoded(*station, created, now);
    return station;
}

Station* StationDatabase::DecodeObject(std::string_view info, std::string_view source,
                                       std::string_view header) {
    // ";" name (9, blanks kept) live-flag ddhhmm indicator position.
    constexpr size_t kNameLength = 9;
    constexpr size_t kPositionOffset = 18;
    if (info.size() <= kPositionOffset) {
        return nullptr;
    }
    const auto position = ParsePosition(info.substr(kPositionOffset));
    if (!position) {
        return nullptr;
    }
    const std::string_view name = info.substr(1, kNameLength);
    const std::string_view owner = source.substr(0, Station::kOwnerField - 1);
    if (owner.empty()) {
        return nullptr;  // an object is known by its name and owner
    }
    const SystemTime now = m_clock.LocalNow();
    bool created = false;
    Station* station = m_byObject.Find(HashObject({name, owner}), [&](const Station& record) {
        return record.m_call == name && record.m_owner == owner;
    });
    if (!station) {
        created = true;
        auto fresh = std::make_unique<Station>(name, owner);
        const std::lock_guard lock(m_mutex);
        fresh->m_id = m_nextId++;
        station = AppendLocked(std::move(fresh));
    }
    // Objects take their symbol for drawing only; a killed object is updated like a live one.
    station->symbolTable = static_cast<unsigned char>(position->symbolTable);
    station->symbolCode = static_cast<unsigned char>(position->symbolCode);
    station->type = kObject;
    station->SetPosition(position->latitude, position->longitude);
    station->lastHeard = now;
    ApplyMotion(*station, MotionOf(*position, From(info, kPositionOffset + position->length)));
    station->RecordHeardPath(header);
    NotifyDecoded(*station, created, now);
    return station;
}

Station* StationDatabase::DecodeStatus(std::string_view info, std::string_view source) {
    Station* station = FindByCallLocked(KeyOfCall(source));
    if (!station) {
        return nullptr;
    }
    station->SetStatus(From(info, 1));
    const int32_t id = station->m_id;
    Notify(&StationListener::OnStationUpdated, id);
    return station;
}

Station* StationDatabase::DecodeRelayed(std::string_view info, std::string_view /*source*/,
                                        FrameKind* kind) {
    // "}" SOURCE ">" DESTINATION "," PATH ":" INFORMATION; every piece must be there.
    FrameKind decoded = FrameKind::kRejected;
    Station* station = nullptr;
    const std::string_view rest = From(info, 1);
    const size_t colon = rest.find(':');
    const std::string_view address = rest.substr(0, colon);
    const std::string_view inner =
        colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    const size_t gt = address.find('>');
    const std::string_view innerSource = address.substr(0, gt);
    const std::string_view target =
        gt == std::string_view::npos ? std::string_view() : address.substr(gt + 1);
    const size_t comma = target.find(',');
    const std::string_view innerDestination = target.substr(0, comma);
    const std::string_view path =
        comma == std::string_view::npos ? std::string_view() : target.substr(comma + 1);
    if (!innerSource.empty() && !innerDestination.empty() && !path.empty() && !inner.empty()) {
        switch (inner.front()) {
            case '!':
            case '=':
                station = DecodePosition(inner, innerSource, {});
                decoded = station ? FrameKind::kPosition : FrameKind::kRejected;
                break;
            case '/':
                station = DecodeTimestampedPosition(inner, innerSource, {});
                decoded = station ? FrameKind::kPosition : FrameKind::kRejected;
                break;
            case '\'':
            case '`':
                station = DecodeMicE(inner, innerSource, innerDestination, {});
                decoded = station ? FrameKind::kMicE : FrameKind::kRejected;
                break;
            default:
                decoded = FrameKind::kIgnored;
                break;
        }
    }
    if (kind) {
        *kind = decoded;
    }
    return station;
}

}  // namespace vuzeve
