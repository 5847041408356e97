#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "aprs/heardpathhistory.h"
#include "aprs/phginfo.h"
#include "aprs/symboltable.h"
#include "aprs/weatherinfo.h"
#include "base/binaryio.h"
#include "base/profile.h"
#include "base/systemtime.h"

namespace vuzeve {

class StationDatabase;

// One heard station or received object. Texts are held as they are (cut to the sizes of the
// file fields when they are set); the fixed layout of Stations.dat exists only in Write/Read.
//
// The call and the owner identify a record in its database, which indexes them: they are set
// when the record is created (or read) and cannot be changed from outside afterwards. Copies
// are records of no database; never assign a whole record over one that is in a database.
class Station {
public:
    static constexpr size_t kRecordSize = 7212;  // one Stations.dat record
    static constexpr size_t kCallField = 20;
    static constexpr size_t kOwnerField = 20;
    static constexpr size_t kTextField = 300;   // beacon, status, extraText
    static constexpr int32_t kSymbolSize = 16;  // symbol width and height on the map

    Station() = default;
    Station(std::string_view call, std::string_view owner);

    const std::string& Call() const { return m_call; }
    const std::string& Owner() const { return m_owner; }
    int32_t Id() const { return m_id; }

    // Moves the current position to the previous one and stores the new one, unless both
    // coordinates are unchanged.
    void SetPosition(double newLatitude, double newLongitude);
    // Adds the path of a monitor header line to the heard paths (see HeardPathHistory).
    bool RecordHeardPath(std::string_view header) { return heardPaths.Record(header); }
    // Appends this station's position to its track file in `dataFolder`, unless it is not a
    // weather station and has not moved since the file's last point. False when the file
    // could not be written.
    bool AppendTrackPoint(const std::filesystem::path& dataFolder);

    // Texts cut to what their file fields hold.
    void SetBeacon(std::string_view text);
    void SetStatus(std::string_view text);
    void SetExtraText(std::string_view text);

    // Appends the station summary (symbol, position, times, speed, texts, PHG, weather,
    // distance and azimuth to the own position, heard paths), in the units the settings ask
    // for now.
    void Describe(std::string& out, double ownLatitude, double ownLongitude,
                  const Profile& profile) const;
    // Appends the PHG lines when the station sent a PHG of at least 1 W.
    void DescribePhg(std::string& out, const Profile& profile) const;

    // One Stations.dat record (kRecordSize bytes), field by field.
    void Write(ByteWriter& out) const;
    // Reads one record into a record that is in no database; false (and nothing changed) when
    // fewer than kRecordSize bytes are left.
    // The heard-path count starts at 0; id, new flag and previous position are not stored.
    bool Read(ByteReader& in);

private:
    // Compared for every frame heard: at the front, beside the fields the decoder sets.
    std::string m_call;
    int32_t m_id = -1;

public:
    // Record fields, in the order the decoder touches them for every frame (they share a few
    // cache lines); times are local.
    int32_t type = kFixed;
    int32_t isNew = 0;        // 1 when the last frame created the record
    int32_t symbolTable = 0;  // '/' primary, anything else alternate
    int32_t symbolCode = 0;   // '!'..'~'
    int32_t course = 0;       // degrees
    int32_t altitude = 0;     // feet
    double speed = 0.0;       // knots
    double latitude = 0.0;
    double longitude = 0.0;
    double previousLatitude = 0.0;
    double previousLongitude = 0.0;
    SystemTime lastHeard;
    SystemTime firstHeard;
    std::string beacon;  // comment of the last position report
    HeardPathHistory heardPaths;
    PhgInfo phg;
    std::string status;     // text of the last status report
    std::string extraText;  // saved and loaded; the decoder leaves it empty
    WeatherInfo weather;
    int32_t showTrack = 0;     // the map draws the track; not saved
    int32_t showCoverage = 0;  // the map draws the PHG circle; not saved

protected:
    // For records outside a database (the operator's own objects are renamed in a dialog).
    void SetCall(std::string_view call);
    void SetOwner(std::string_view owner);

private:
    friend class StationDatabase;

    // Links of the database's list and indexes; a copy of a record is in no list.
    struct Links {
        Links() = default;
        Links(const Links&) {}
        Links& operator=(const Links&) { return *this; }
        void Reset() {
            prev = next = prevSameKey = nextSameKey = nullptr;
            keyHash = 0;
            linked = false;
        }
        Station* prev = nullptr;
        Station* next = nullptr;
        // The chain of the record's key, its call (a station) or name and owner (an object),
        // in list order; the first record's prevSameKey is the last one.
        Station* prevSameKey = nullptr;
        Station* nextSameKey = nullptr;
        uint64_t keyHash = 0;  // of the key: where the indexes keep the chain
        bool linked = false;
    };

    std::string m_owner;
    // The last point this station's track file is known to end with, so a parked station
    // does not open its file for every frame.
    double m_trackLatitude = 0.0;
    double m_trackLongitude = 0.0;
    bool m_trackKnown = false;
    Links m_links;
};

}  // namespace vuzeve
