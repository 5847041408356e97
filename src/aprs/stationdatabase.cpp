/*
 * Keeps every record in one doubly linked list, with new and raised records at the tail, plus
 * three hash indexes: by id, by call for stations, and by name and owner for objects. Each key
 * index holds only the first record of its key's chain, and the chain runs through prevSameKey and
 * nextSameKey in list order. Methods ending in Locked expect m_mutex held; the public ones take
 * it, change the links, release it and only then notify listeners. Remove and Expire tell
 * listeners before the record is unlinked and deleted, while Clear tells them afterwards.
 */
#include "aprs/stationdatabase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "aprs/stationlistener.h"
#include "aprs/texthash.h"
#include "aprs/trackfile.h"

namespace vuzeve {

namespace {

// unique_ptr calls the deleter only for a non-null pointer, so fclose never sees null.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Records per write of Save: about 1 MB at a time.
constexpr size_t kRecordsPerChunk = 144;

}  // namespace

const char* FrameKindText(FrameKind kind) {
    switch (kind) {
        case FrameKind::kIgnored:
            return "ignored";
        case FrameKind::kRejected:
            return "rejected";
        case FrameKind::kPosition:
            return "position";
        case FrameKind::kMicE:
            return "mice";
        case FrameKind::kObject:
            return "object";
        case FrameKind::kStatus:
            return "status";
        case FrameKind::kMessage:
            return "message";
        case FrameKind::kDx:
            return "dx";
    }
    // Reached only for a value outside the listed enumerators.
    return "ignored";
}

StationDatabase::Iterator& StationDatabase::Iterator::operator++() {
    // At the tail, or from a null position, it ends at null.
    m_at = m_at ? m_at->m_links.next : nullptr;
    return *this;
}

uint64_t StationDatabase::HashCall(std::string_view call) {
    return HashText(call);
}

uint64_t StationDatabase::HashObject(const ObjectKey& key) {
    const uint64_t a = HashCall(key.name);
    const uint64_t b = HashCall(key.owner);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

uint64_t StationDatabase::HashId(int32_t id) {
    // Ids are handed out in sequence: an odd multiplier spreads consecutive ones over the
    // high half, which gives the index its check value and home slot.
    return static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9e3779b97f4a7c15ULL;
}

StationDatabase::StationDatabase(Profile& profile, Clock& clock, std::filesystem::path dataFolder)
    : m_profile(profile), m_clock(clock), m_dataFolder(std::move(dataFolder)) {}

StationDatabase::~StationDatabase() {
    DeleteAllLocked();
}

// A null event means the database was cleared and calls OnStationsCleared instead.
void StationDatabase::Notify(void (StationListener::*event)(int32_t), int32_t id) {
    // Listeners may add or remove listeners while being told: walk by index, and let
    // RemoveListener only null entries until the outermost walk is done.
    ++m_notifying;
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        if (StationListener* listener = m_listeners[i]) {
            if (event) {
                (listener->*event)(id);
            } else {
                listener->OnStationsCleared();
            }
        }
    }
    if (--m_notifying == 0) {
        // Compaction drops the entries RemoveListener nulled during the walk.
        std::erase(m_listeners, nullptr);
    }
}

void StationDatabase::AddListener(StationListener* listener) {
    // Null and already registered listeners are ignored, so each listener is told once per event.
    if (listener &&
        std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void StationDatabase::RemoveListener(StationListener* listener) {
    // During a walk, nulling instead of erasing keeps the positions of the remaining listeners
    // unchanged.
    if (m_notifying > 0) {
        std::replace(m_listeners.begin(), m_listeners.end(), listener,
                     static_cast<StationListener*>(nullptr));
    } else {
        std::erase(m_listeners, listener);
    }
}

Station* StationDatabase::FindByCallLocked(const CallKey& key) const {
    // Only the station index is searched, so an object is not found here; the record returned
    // heads its chain, the first with that call in list order.
    return m_byCall.Find(key.hash,
                         [&](const Station& station) { return station.m_call == key.call; });
}

bool StationDatabase::OwnsLocked(const Station* station) const {
    // A copy or an unlinked record has linked false; the id lookup also rejects a different record
    // that only carries the same id.
    if (!station || !station->m_links.linked) {
        return false;
    }
    return FindByIdLocked(station->m_id) == station;
}

Station* StationDatabase::FindByIdLocked(int32_t id) const {
    return m_byId.Find(HashId(id), [id](const Station& station) { return station.m_id == id; });
}

// Precondition: m_id is set, since the id index is keyed on it. From here the record is owned
// through the list until UnlinkLocked hands it back.
Station* StationDatabase::AppendLocked(std::unique_ptr<Station> owned) {
    Station* station = owned.release();
    Station::Links& links = station->m_links;
    // Reset drops links left from an earlier place, as BringToTop relinks a record it has just
    // unlinked.
    links.Reset();
    links.prev = m_tail;
    (m_tail ? m_tail->m_links.next : m_head) = station;
    m_tail = station;

    // The record goes to the end of its key's chain: each chain stays in list order.
    links.keyHash = IsObject(*station) ? HashObject({station->m_call, station->m_owner})
                                       : HashCall(station->m_call);
    KeyIndex& index = IndexOf(*station);
    Station* head =
        index.Find(links.keyHash, [station](const Station& s) { return SameKey(s, *station); });
    // With chain A, B, appending C finds B as A.prevSameKey, points B.nextSameKey at C and
    // C.prevSameKey at B, and A.prevSameKey then names C; the index still holds A.
    if (head) {
        Station* last = head->m_links.prevSameKey;
        last->m_links.nextSameKey = station;
        links.prevSameKey = last;
        head->m_links.prevSameKey = station;
    } else {
        // Alone in its chain, the record is its own last and becomes the head kept in the index.
        links.prevSameKey = station;
        index.Insert(links.keyHash, station);
    }
    m_byId.Insert(HashId(station->m_id), station);
    links.linked = true;
    ++m_count;
    return station;
}

// Precondition: the record is linked in this database; the returned pointer owns it again.
std::unique_ptr<Station> StationDatabase::UnlinkLocked(Station* station) {
    Station::Links& links = station->m_links;
    (links.prev ? links.prev->m_links.next : m_head) = links.next;
    (links.next ? links.next->m_links.prev : m_tail) = links.prev;

    KeyIndex& index = IndexOf(*station);
    Station* head =
        index.Find(links.keyHash, [station](const Station& s) { return SameKey(s, *station); });
    Station* next = links.nextSameKey;
    // The index keeps only a chain's head, so removing the head changes or drops its entry.
    if (head == station) {
        if (next) {
            // The next record heads the chain; the last one stays last.
            next->m_links.prevSameKey = links.prevSameKey;
            index.Replace(links.keyHash, station, next);
        } else {
            // A chain that became empty gives up its slot.
            index.Erase(links.keyHash, station);
        }
    } else {
        // For a middle or last record the neighbours are joined; when it was last, the head's
        // prevSameKey now names the one before it.
        Station* previous = links.prevSameKey;
        previous->m_links.nextSameKey = next;
        (next ? next->m_links.prevSameKey : head->m_links.prevSameKey) = previous;
    }
    m_byId.Erase(HashId(station->m_id), station);
    links.Reset();
    --m_count;
    return std::unique_ptr<Station>(station);
}

// No listener is told here: Clear notifies afterwards, the destructor not at all.
void StationDatabase::DeleteAllLocked() {
    Station* at = m_head;
    while (at) {
        Station* next = at->m_links.next;
        delete at;
        at = next;
    }
    m_head = nullptr;
    m_tail = nullptr;
    m_count = 0;
    m_byId.Clear();
    m_byCall.Clear();
    m_byObject.Clear();
}

Station* StationDatabase::Create(std::string_view call, std::string_view owner) {
    Station* station = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        auto owned = std::make_unique<Station>(call, owner);
        // The id is taken under the lock, so ids stay unique and rising.
        owned->m_id = m_nextId++;
        station = AppendLocked(std::move(owned));
    }
    // Listeners run with the lock released, so they may call back into the database.
    const int32_t id = station->Id();
    Notify(&StationListener::OnStationAdded, id);
    return station;
}

Station* StationDatabase::FindByCall(std::string_view call) const {
    const std::lock_guard lock(m_mutex);
    return FindByCallLocked({call, HashCall(call)});
}

Station* StationDatabase::FindObject(std::string_view name, std::string_view owner) const {
    const ObjectKey key{name, owner};
    const uint64_t hash = HashObject(key);
    const std::lock_guard lock(m_mutex);
    return m_byObject.Find(hash, [&](const Station& station) {
        return station.m_call == name && station.m_owner == owner;
    });
}

Station* StationDatabase::FindById(int32_t id) const {
    const std::lock_guard lock(m_mutex);
    // Id 0 returns the tail, null when the list is empty.
    return id == 0 ? m_tail : FindByIdLocked(id);
}

size_t StationDatabase::Count() const {
    const std::lock_guard lock(m_mutex);
    return m_count;
}

Station* StationDatabase::First() const {
    const std::lock_guard lock(m_mutex);
    return m_head;
}

Station* StationDatabase::Next(const Station* station) const {
    const std::lock_guard lock(m_mutex);
    return station ? station->m_links.next : nullptr;
}

const Station* StationDatabase::HitTest(const std::function<bool(const Station&)>& contains) const {
    return HitTestAfter(nullptr, contains);
}

const Station* StationDatabase::HitTestAfter(
    const Station* after, const std::function<bool(const Station&)>& contains) const {
    const std::lock_guard lock(m_mutex);
    // A null or unlinked `after` starts at the head; the walk runs toward the tail and returns the
    // first match.
    const Station* at = after && after->m_links.linked ? after->m_links.next : m_head;
    for (; at; at = at->m_links.next) {
        if (contains(*at)) {
            return at;
        }
    }
    return nullptr;
}

void StationDatabase::BringToTop(Station* station) {
    if (!station) {
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        // A record already at the tail is left alone and no event is sent.
        if (!OwnsLocked(station) || m_tail == station) {
            return;
        }
        // Relinking at the tail keeps every chain in list order: the record is last in each.
        AppendLocked(UnlinkLocked(station));
    }
    // The relink keeps the record's id, as AppendLocked reuses m_id.
    const int32_t id = station->m_id;
    Notify(&StationListener::OnStationMovedToTop, id);
}

bool StationDatabase::Remove(Station* station) {
    if (!station) {
        return false;
    }
    int32_t id = 0;
    {
        const std::lock_guard lock(m_mutex);
        if (!OwnsLocked(station)) {
            return false;
        }
        id = station->m_id;
    }
    // Listeners may still read the record while they are told.
    Notify(&StationListener::OnStationRemoved, id);
    std::unique_ptr<Station> owned;
    {
        const std::lock_guard lock(m_mutex);
        // By id: a listener may have removed the record already.
        if (Station* found = FindByIdLocked(id)) {
            owned = UnlinkLocked(found);
        }
    }
    // False when a listener removed the record first.
    return owned != nullptr;
}

void StationDatabase::Clear() {
    {
        const std::lock_guard lock(m_mutex);
        DeleteAllLocked();
    }
    Notify(nullptr);
}

int64_t StationDatabase::ExpireLimitSeconds() const {
    // Minutes become seconds in 64 bits: 120 minutes give 7200.
    return int64_t{m_profile.ReadInt(kExpireSection, kExpireKey, kDefaultExpireMinutes)} * 60;
}

bool StationDatabase::IsStale(const Station& station, const SystemTime& now, int64_t limitSeconds) {
    // Strictly more than the limit: a record heard exactly limitSeconds ago stays.
    return SecondsBetween(station.lastHeard, now) > limitSeconds;
}

void StationDatabase::RemoveTrackFile(const Station& station) const {
    if (IsObject(station)) {
        return;  // objects keep no track; the file of that name is a station's
    }
    std::error_code ignored;
    // The error code absorbs failures, including a file that does not exist.
    std::filesystem::remove(TrackFilePath(m_dataFolder, station.Call()), ignored);
}

size_t StationDatabase::Expire() {
    const int64_t limit = ExpireLimitSeconds();
    const SystemTime now = m_clock.LocalNow();
    // Ids are gathered under one lock and removed one at a time, so listeners are told unlocked
    // and a record already gone is skipped.
    std::vector<int32_t> stale;
    {
        const std::lock_guard lock(m_mutex);
        for (const Station* at = m_head; at; at = at->m_links.next) {
            if (IsStale(*at, now, limit)) {
                stale.push_back(at->m_id);
            }
        }
    }
    size_t removed = 0;
    for (const int32_t id : stale) {
        Notify(&StationListener::OnStationRemoved, id);
        std::unique_ptr<Station> owned;
        {
            const std::lock_guard lock(m_mutex);
            if (Station* station = FindByIdLocked(id)) {
                owned = UnlinkLocked(station);
            }
        }
        if (owned) {
            // The file goes only after unlinking, by the call the owned record still holds.
            RemoveTrackFile(*owned);
            ++removed;
        }
    }
    return removed;
}

bool StationDatabase::Save(std::string* error) {
    const std::lock_guard lock(m_mutex);
    // An empty database reports success without writing, so an existing Stations.dat is kept.
    if (!m_head) {
        return true;
    }
    // headerDone and `at` carry over between callback calls: the version goes only into the first
    // chunk, and each call resumes where the last stopped.
    bool headerDone = false;
    const Station* at = m_head;
    return WriteFileAtomicallyInChunks(
        StationsFile(),
        [&](std::vector<uint8_t>& chunk) {
            chunk.reserve(4 + kRecordsPerChunk * Station::kRecordSize);
            ByteWriter out(chunk);
            if (!headerDone) {
                out.PutI32(kFileVersion);
                headerDone = true;
            }
            for (size_t n = 0; at && n < kRecordsPerChunk; ++n, at = at->m_links.next) {
                at->Write(out);
            }
            // True while records remain after this chunk.
            return at != nullptr;
        },
        error);
}

size_t StationDatabase::Load() {
    // A missing file, a short header or another version load nothing and return 0.
    FilePtr file(std::fopen(StationsFile().c_str(), "rb"));
    if (!file) {
        return 0;
    }
    uint8_t head[4];
    if (std::fread(head, 1, sizeof head, file.get()) != sizeof head) {
        return 0;
    }
    ByteReader headReader(head);
    if (headReader.GetI32() != kFileVersion) {
        return 0;
    }
    const int64_t limit = ExpireLimitSeconds();
    const SystemTime now = m_clock.LocalNow();
    std::vector<int32_t> added;
    // 144 records of 7212 bytes make reads of 1,038,528 bytes, a whole number of records, so no
    // record straddles two reads; only the last read can be short.
    std::vector<uint8_t> chunk(kRecordsPerChunk * Station::kRecordSize);
    bool more = true;
    while (more) {
        const size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
        // A full read means more may follow; a short one is the end.
        more = got == chunk.size();
        ByteReader in(std::span<const uint8_t>(chunk.data(), got));
        while (true) {
            auto station = std::make_unique<Station>();
            if (!station->Read(in)) {
                break;  // the end, or a short last record
            }
            if (IsStale(*station, now, limit)) {
                // Went stale while the program was not running.
                RemoveTrackFile(*station);
                continue;
            }
            // The lock is held per record, only for the id and the linking.
            const std::lock_guard lock(m_mutex);
            station->m_id = m_nextId++;
            added.push_back(AppendLocked(std::move(station))->m_id);
        }
    }
    // The file is closed before listeners are told.
    file.reset();
    for (const int32_t id : added) {
        Notify(&StationListener::OnStationAdded, id);
    }
    // Expire runs once more over the loaded list; what it removes is not subtracted from the
    // returned count.
    Expire();
    return added.size();
}

}  // namespace vuzeve
