/*
 * Implements the record declared in station.h. The setters cut texts to one less than their file
 * field, positions shift into the previous ones only on a real move, and track points go to the
 * station's track file unless a non-weather station sits still. Describe builds a CRLF-separated
 * summary in the units the profile names at call time, with DescribePhg and the weather block as
 * parts of it. Write and Read walk the same fields in the same order, so a change to one needs the
 * same change to the other and to kRecordSize.
 */
#include "aprs/station.h"

#include <cstdio>

#include "aprs/coordinates.h"
#include "aprs/trackfile.h"
#include "aprs/units.h"
#include "aprs/weatherreport.h"

namespace vuzeve {

namespace {

// Keeps at most field - 1 characters, the same limit Read applies after loading: with kCallField
// 20, a 25-character call keeps its first 19. Shorter text is kept whole.
std::string_view Cut(std::string_view text, size_t field) {
    return text.substr(0, field - 1);
}

// %.2d pads each part to two digits, so 9:05:03 prints as "09:05:03".
void AppendTime(std::string& out, const SystemTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", t.hour, t.minute, t.second);
    out += text;
}

}  // namespace

Station::Station(std::string_view call, std::string_view owner)
    : m_call(Cut(call, kCallField)), m_owner(Cut(owner, kOwnerField)) {}

void Station::SetCall(std::string_view call) {
    m_call.assign(Cut(call, kCallField));
}

void Station::SetOwner(std::string_view owner) {
    m_owner.assign(Cut(owner, kOwnerField));
}

void Station::SetBeacon(std::string_view text) {
    beacon.assign(Cut(text, kTextField));
}

void Station::SetStatus(std::string_view text) {
    status.assign(Cut(text, kTextField));
}

void Station::SetExtraText(std::string_view text) {
    extraText.assign(Cut(text, kTextField));
}

// An unchanged report leaves previous* alone, so they keep the last position that differed: after
// 1,2 then 3,4 then 3,4 again, the previous position stays 1,2.
void Station::SetPosition(double newLatitude, double newLongitude) {
    if (newLatitude == latitude && newLongitude == longitude) {
        return;
    }
    previousLatitude = latitude;
    previousLongitude = longitude;
    latitude = newLatitude;
    longitude = newLongitude;
}

bool Station::AppendTrackPoint(const std::filesystem::path& dataFolder) {
    // Weather stations append on every call, since each point also carries the weather; the flag
    // is passed on to the file writer as well.
    const bool skipWhenUnmoved = type != kWeather;
    // The cached end point spares opening the file when nothing moved, and it only counts after a
    // successful append.
    if (skipWhenUnmoved && m_trackKnown && m_trackLatitude == latitude &&
        m_trackLongitude == longitude) {
        return true;
    }
    TrackPoint point;
    point.latitude = latitude;
    point.longitude = longitude;
    point.time = lastHeard;
    point.course = course;
    point.speed = speed;
    point.weather = weather;
    const auto last =
        vuzeve::AppendTrackPoint(TrackFilePath(dataFolder, m_call), point, skipWhenUnmoved);
    // An empty result clears the cache, so the next call does not skip on the strength of an old
    // point.
    m_trackKnown = last.has_value();
    if (last) {
        m_trackLatitude = last->latitude;
        m_trackLongitude = last->longitude;
    }
    return last.has_value();
}

void Station::Describe(std::string& out, double ownLatitude, double ownLongitude,
                       const Profile& profile) const {
    // Units are read on each call, so a changed setting shows in the next summary.
    const int coordinates =
        profile.ReadInt(kUnitSection, kCoordinatesFormatKey, kDefaultCoordinatesFormat);
    out += SymbolTable::Name(symbolTable, symbolCode);
    if (!m_owner.empty()) {
        out += "\r\nOwner     :";
        out += m_owner;
    }
    out += "\r\nLatitude  : ";
    out += FormatLatitude(latitude, coordinates);
    out += "\r\nLongitude : ";
    out += FormatLongitude(longitude, coordinates);
    out += "\r\nFirstHeard : ";
    AppendTime(out, firstHeard);
    out += "\r\nLastHeard : ";
    AppendTime(out, lastHeard);

    char line[160];
    // Speed and course appear together and only when the speed is above zero; any speed format
    // other than km/h or mph is shown in knots.
    if (speed > 0) {
        const int format = profile.ReadInt(kUnitSection, kSpeedFormatKey, kDefaultSpeedFormat);
        const char* unit = format == kUnitKmh ? "Km/H" : format == kUnitMph ? "Mi/H" : "Kn";
        std::snprintf(line, sizeof line, "\r\nSpeed : %.2f%s\r\nCourse : %d%c",
                      SpeedForDisplay(speed, format), unit, course, kDegreeSign);
        out += line;
    }
    if (!beacon.empty()) {
        out += "\r\nBeacon : ";
        out += beacon;
    }
    if (!status.empty()) {
        out += "\r\nStatus : ";
        out += status;
    }
    DescribePhg(out, profile);
    DescribeWeather(weather, profile, out);

    const int distanceFormat =
        profile.ReadInt(kUnitSection, kDistanceFormatKey, kDefaultDistanceFormat);
    // Other distance formats leave out both distance and azimuth.
    if (distanceFormat == kUnitKmeters || distanceFormat == kUnitMiles) {
        const double km = DistanceKm(latitude, longitude, ownLatitude, ownLongitude);
        // The azimuth is truncated, not rounded, so 179.9 shows as 179.
        const int azimuth = TruncateToInt(Azimuth(latitude, longitude, ownLatitude, ownLongitude));
        if (distanceFormat == kUnitKmeters) {
            std::snprintf(line, sizeof line, "\r\nDistance:%.2fKm\r\nAzimuth :%d%c", km, azimuth,
                          kDegreeSign);
        } else {
            // Kilometres times 0.621371192237334 give miles: 10 km shows as 6.21Mi.
            std::snprintf(line, sizeof line, "\r\nDistance:%.2fMi\r\nAzimuth :%d%c",
                          km * 0.621371192237334, azimuth, kDegreeSign);
        }
        out += line;
    }

    out += "\r\n";
    // The first heard path is always appended, even when empty; the next nine follow only up to
    // the first empty one.
    out += heardPaths.Header(0);
    for (int32_t i = 1; i < 10; ++i) {
        const std::string_view header = heardPaths.Header(i);
        if (header.empty()) {
            break;
        }
        out += "\r\n";
        out += header;
    }
}

void Station::DescribePhg(std::string& out, const Profile& profile) const {
    // A power below 1 counts as no PHG, so nothing is appended.
    if (phg.power < 1) {
        return;
    }
    const int distanceFormat =
        profile.ReadInt(kUnitSection, kDistanceFormatKey, kDefaultDistanceFormat);
    const int altitudeFormat =
        profile.ReadInt(kUnitSection, kAltitudeFormatKey, kDefaultAltitudeFormat);
    char line[64];
    std::snprintf(line, sizeof line, "\r\nPower :%dW\r\nHeight :", phg.power);
    out += line;
    out += FormatAltitude(phg.height, altitudeFormat);
    std::snprintf(line, sizeof line, "\r\nGain :%ddb\r\nRange :", phg.gain);
    out += line;
    out += FormatPhgRange(phg.range, distanceFormat);
}

// Each text goes out in its fixed field width, so every record has the same size; this order is
// the file layout and must match Read field for field.
void Station::Write(ByteWriter& out) const {
    out.PutText(m_call, kCallField);
    out.PutText(m_owner, kOwnerField);
    out.PutText(beacon, kTextField);
    out.PutI32(course);
    out.PutTime(firstHeard);
    out.PutI32(altitude);
    out.PutI32(symbolCode);
    out.PutI32(symbolTable);
    out.PutTime(lastHeard);
    out.PutText(extraText, kTextField);
    out.PutF64(latitude);
    out.PutF64(longitude);
    out.PutF64(speed);
    out.PutText(status, kTextField);
    out.PutI32(type);
    out.PutI32(phg.directivity);
    out.PutI32(phg.gain);
    out.PutI32(phg.height);
    out.PutI32(phg.power);
    out.PutF64(phg.range);
    WriteWeatherBlock(out, weather);
    for (int32_t i = 0; i < HeardPathHistory::kEntries; ++i) {
        out.PutText(heardPaths.Header(i), HeardPathHistory::kHeaderField);
    }
}

bool Station::Read(ByteReader& in) {
    // A record in a database keeps its call and owner: they are its index keys.
    if (m_links.linked || in.Remaining() < kRecordSize) {
        return false;
    }
    m_call = in.GetText(kCallField);
    m_owner = in.GetText(kOwnerField);
    beacon = in.GetText(kTextField);
    course = in.GetI32();
    firstHeard = in.GetTime();
    altitude = in.GetI32();
    symbolCode = in.GetI32();
    symbolTable = in.GetI32();
    lastHeard = in.GetTime();
    extraText = in.GetText(kTextField);
    latitude = in.GetF64();
    longitude = in.GetF64();
    speed = in.GetF64();
    status = in.GetText(kTextField);
    type = in.GetI32();
    phg.directivity = in.GetI32();
    phg.gain = in.GetI32();
    phg.height = in.GetI32();
    phg.power = in.GetI32();
    phg.range = in.GetF64();
    weather = ReadWeatherBlock(in);
    // Clearing first drops the paths the record held before the stored entries are loaded.
    heardPaths.Clear();
    for (int32_t i = 0; i < HeardPathHistory::kEntries; ++i) {
        heardPaths.Load(i, in.GetText(HeardPathHistory::kHeaderField));
    }
    // Texts of a full field have no terminator in memory either.
    m_call.resize(std::min(m_call.size(), kCallField - 1));
    m_owner.resize(std::min(m_owner.size(), kOwnerField - 1));
    beacon.resize(std::min(beacon.size(), kTextField - 1));
    extraText.resize(std::min(extraText.size(), kTextField - 1));
    status.resize(std::min(status.size(), kTextField - 1));
    // The cached track end belongs to no file now, so the next AppendTrackPoint does not skip on
    // it.
    m_trackKnown = false;
    return true;
}

}  // namespace vuzeve
