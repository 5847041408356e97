#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "aprs/monitorframe.h"
#include "aprs/station.h"
#include "aprs/stationindex.h"
#include "base/clock.h"
#include "base/profile.h"

namespace vuzeve {

class DxFrameSink;
class MessageFrameSink;
class StationListener;

// What Process made of one monitor text.
enum class FrameKind {
    kIgnored,   // a data type the decoder does not handle
    kRejected,  // not a monitor text, or a known data type that could not be decoded
    kPosition,  // plain, timestamped or relayed position
    kMicE,
    kObject,
    kStatus,
    kMessage,  // handed to the message sink
    kDx,       // handed to the DX sink
};

// "ignored", "rejected", "position", "mice", "object", "status", "message", "dx".
const char* FrameKindText(FrameKind kind);

// Every station heard and every object received, in arrival order (the last one is drawn on
// top), saved to "Stations.dat" in the data folder between runs and expired when not heard for
// EXPIRETIME minutes. Finds by call, by object name and owner, and by id are hash lookups.
// A record with an owner is an object and is found by name and owner only; a record without
// one is a station and is found by call only, so an object named like a station never takes
// the station's frames (nor the station the object's).
//
// A std::mutex guards the list and its indexes; the fields of a record are changed outside it
// by the decoder, on the thread that calls Process. One thread changes the database: it writes
// the list and indexes under the lock and reads them without it (the decoder's lookups).
// Listeners are told outside the lock.
class StationDatabase {
public:
    static constexpr int32_t kFileVersion = 122;
    static constexpr std::string_view kFileName = "Stations.dat";
    static constexpr std::string_view kExpireSection = "SETTINGS";
    static constexpr std::string_view kExpireKey = "EXPIRETIME";
    static constexpr int32_t kDefaultExpireMinutes = 180;

    // `dataFolder` holds Stations.dat and the track files.
    StationDatabase(Profile& profile, Clock& clock, std::filesystem::path dataFolder);
    ~StationDatabase();
    StationDatabase(const StationDatabase&) = delete;
    StationDatabase& operator=(const StationDatabase&) = delete;

    // A new, empty record appended at the end with the next id. Listeners hear of it at once.
    Station* Create(std::string_view call = {}, std::string_view owner = {});
    // The first station (a record without owner) in list order with this call (exact
    // comparison), or null.
    Station* FindByCall(std::string_view call) const;
    // The first object in list order with this name and owner (not empty), or null.
    Station* FindObject(std::string_view name, std::string_view owner) const;
    // The record with this id; id 0 gives the last record of the list. Null when not found.
    Station* FindById(int32_t id) const;
    size_t Count() const;

    // Walking the list in order (under no lock: on the thread that changes the database).
    Station* First() const;
    Station* Next(const Station* station) const;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Station;
        using difference_type = std::ptrdiff_t;
        using pointer = Station*;
        using reference = Station&;
        Iterator() = default;
        explicit Iterator(Station* at) : m_at(at) {}
        Station& operator*() const { return *m_at; }
        Station* operator->() const { return m_at; }
        Iterator& operator++();
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        Station* m_at = nullptr;
    };
    Iterator begin() const { return Iterator(First()); }
    Iterator end() const { return Iterator(); }

    // The first record in list order for which `contains` holds (the map passes its label
    // rectangle test), or null; HitTestAfter starts behind `after` (from the start when it is
    // null), so repeated clicks step through overlapping stations.
    const Station* HitTest(const std::function<bool(const Station&)>& contains) const;
    const Station* HitTestAfter(const Station* after,
                                const std::function<bool(const Station&)>& contains) const;

    // Moves a record to the end of the list (drawn on top).
    void BringToTop(Station* station);
    // Removes and destroys a record of this database; false when it is not one.
    bool Remove(Station* station);
    // Removes every record.
    void Clear();

    // Writes every record to Stations.dat (a temporary file renamed over it). An empty
    // database writes nothing and leaves an existing file. False (with a reason in `error`)
    // when the file could not be written; the old file is then untouched.
    bool Save(std::string* error = nullptr);
    // Appends the records of Stations.dat (header 122; a short last record is dropped; a file
    // with another header is ignored), then expires. Listeners hear OnStationAdded for each
    // record that is kept. Returns the number of records added.
    size_t Load();

    // The one-minute tick: Expire.
    void Tick() { Expire(); }
    // Removes every record not heard for more than EXPIRETIME minutes, and its track file.
    // Returns the number removed.
    size_t Expire();

    // Decodes one monitor text (header line, then the information field) and returns the
    // station it created or updated, or null (status, message, DX and everything not decoded).
    // Each frame that changed a record tells the listeners once.
    Station* Process(std::string_view monitorText, FrameKind* kind = nullptr);
    // The same for a frame already in its parts (the gateway makes them without cutting a
    // monitor text apart again); a monitor text and its parts decode alike.
    Station* Process(const MonitorFrame& frame, FrameKind* kind = nullptr);
    // Starts loading what Process looks up for frames still to come, so that a caller with
    // frames at hand overlaps those memory accesses with the decoding of the frames before:
    // the index slot of the source `2 * kLookAhead` frames ahead and the record of the source
    // `kLookAhead` frames ahead (its slot has arrived by then). An empty source (no frame that
    // far) is passed over.
    static constexpr size_t kLookAhead = 4;
    void LookAhead(std::string_view farSource, std::string_view nearSource) const {
        if (!farSource.empty()) {
            PrefetchSlot(farSource);
        }
        if (!nearSource.empty()) {
            PrefetchRecord(nearSource);
        }
    }
    void PrefetchSlot(std::string_view source) const;
    void PrefetchRecord(std::string_view source) const;

    // Handlers of Process, by data type. `header` is the monitor header line (empty for frames
    // relayed inside another frame, which record no heard path).
    Station* DecodePosition(std::string_view info, std::string_view source,
                            std::string_view header);
    Station* DecodeTimestampedPosition(std::string_view info, std::string_view source,
                                       std::string_view header);
    Station* DecodeMicE(std::string_view info, std::string_view source,
                        std::string_view destination, std::string_view header);
    Station* DecodeObject(std::string_view info, std::string_view source, std::string_view header);
    // Sets the status text of a known station; returns it (Process itself returns null).
    Station* DecodeStatus(std::string_view info, std::string_view source);
    Station* DecodeRelayed(std::string_view info, std::string_view source,
                           FrameKind* kind = nullptr);

    void AddListener(StationListener* listener);
    void RemoveListener(StationListener* listener);
    // Where message and DX frames go; null drops them.
    void SetMessageSink(MessageFrameSink* sink) { m_messageSink = sink; }
    void SetDxSink(DxFrameSink* sink) { m_dxSink = sink; }

    const std::filesystem::path& DataFolder() const { return m_dataFolder; }
    std::filesystem::path StationsFile() const { return m_dataFolder / kFileName; }

private:
    struct ObjectKey {
        std::string_view name;
        std::string_view owner;
    };
    static uint64_t HashCall(std::string_view call);
    static uint64_t HashObject(const ObjectKey& key);
    static uint64_t HashId(int32_t id);
    using KeyIndex = StationIndex;

    // A frame's source call as the records hold it (cut to the call field), hashed once for
    // every lookup the frame makes.
    struct CallKey {
        std::string_view call;
        uint64_t hash = 0;
    };
    static CallKey KeyOfCall(std::string_view source);
    // The station a frame from `source` most likely updates, its record on its way into the
    // cache while the frame is parsed; null when there is none. FindOrCreate confirms it.
    Station* Candidate(const CallKey& source) const;
    // Candidate, for the frame about to be decoded: also starts loading the beacon's text.
    Station* ComingRecord(const CallKey& source) const;
    // Starts loading the parts of a record the decoder reads and sets.
    static void PrefetchParts(const Station& station);

    static bool IsObject(const Station& station) { return !station.m_owner.empty(); }
    static bool SameKey(const Station& a, const Station& b) {
        return a.m_call == b.m_call && a.m_owner == b.m_owner;
    }
    KeyIndex& IndexOf(const Station& station) { return IsObject(station) ? m_byObject : m_byCall; }
    // The first record of a station's call (no owner), or null; the caller holds the lock or
    // is the thread that changes the database.
    Station* FindByCallLocked(const CallKey& key) const;
    Station* FindByIdLocked(int32_t id) const;
    // Whether `station` is a record of this database; the caller holds the lock.
    bool OwnsLocked(const Station* station) const;
    // Appends a record (its id already set) to the list and indexes; the caller holds the lock.
    Station* AppendLocked(std::unique_ptr<Station> station);
    // Unlinks a record of this database from the list and indexes and hands it back; the
    // caller holds the lock.
    std::unique_ptr<Station> UnlinkLocked(Station* station);
    // Destroys every record; the caller holds the lock.
    void DeleteAllLocked();
    static bool IsStale(const Station& station, const SystemTime& now, int64_t limitSeconds);
    int64_t ExpireLimitSeconds() const;
    void RemoveTrackFile(const Station& station) const;

    // The station of a call for the decoder: `candidate` when it is that station, else found
    // or appended (listeners are told when the frame has been applied, by NotifyDecoded).
    Station* FindOrCreate(const CallKey& source, Station* candidate, bool* created);
    // The handlers behind Process, with the source call already hashed and its likely record
    // on its way.
    Station* DecodePositionOf(std::string_view info, const CallKey& source, Station* candidate,
                              std::string_view header);
    Station* DecodeTimestampedPositionOf(std::string_view info, const CallKey& source,
                                         Station* candidate, std::string_view header);
    Station* DecodeMicEOf(std::string_view info, const CallKey& source, Station* candidate,
                          std::string_view destination, std::string_view header);
    // The common end of a decoded frame: new flag, first-heard time, one notification.
    void NotifyDecoded(Station& station, bool created, const SystemTime& now);
    // Tells every listener: (listener->*event)(id), or OnStationsCleared for a null event.
    void Notify(void (StationListener::*event)(int32_t), int32_t id = 0);

    Profile& m_profile;
    Clock& m_clock;
    std::filesystem::path m_dataFolder;

    mutable std::mutex m_mutex;
    // Every record in list order; the list owns them.
    Station* m_head = nullptr;
    Station* m_tail = nullptr;
    size_t m_count = 0;
    int32_t m_nextId = 1;
    StationIndex m_byId;
    KeyIndex m_byCall;    // stations: the first record of each call
    KeyIndex m_byObject;  // objects: the first record of each name and owner

    std::vector<StationListener*> m_listeners;
    int m_notifying = 0;  // while above 0, removed listeners are only nulled
    MessageFrameSink* m_messageSink = nullptr;
    DxFrameSink* m_dxSink = nullptr;
};

}  // namespace vuzeve
