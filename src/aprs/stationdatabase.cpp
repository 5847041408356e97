#include "aprs/stationdatabase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "aprs/stationlistener.h"
#include "aprs/trackfile.h"

namespace vuzeve {

namespace {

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
    return "ignored";
}

StationDatabase::Iterator& StationDatabase::Iterator::operator++() {
    m_at = m_at ? m_at->m_links.next : nullptr;
    return *this;
}

uint64_t StationDatabase::HashCall(std::string_view call) {
    // Calls are short: one multiply-and-shift mix per eight bytes costs a fraction of the
    // library's general string hash, and spreads the low bits the index masks.
    const auto mix = [](uint64_t x) {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ULL;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    };
    uint64_t hash = 0x9e3779b97f4a7c15ULL ^ call.size();
    size_t at = 0;
    for (; at + 8 <= call.size(); at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, call.data() + at, 8);
        hash = mix(hash ^ word);
    }
    uint64_t tail = 0;
    for (size_t i = at; i < call.size(); ++i) {
        tail |= uint64_t{static_cast<unsigned char>(call[i])} << (8 * (i - at));
    }
    return mix(hash ^ tail);
}

uint64_t StationDatabase::HashObject(const ObjectKey& key) {
    const uint64_t a = HashCall(key.name);
    const uint64_t b = HashCall(key.owner);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

StationDatabase::StationDatabase(Profile& profile, Clock& clock, std::filesystem::path dataFolder)
    : m_profile(profile), m_clock(clock), m_dataFolder(std::move(dataFolder)) {}

StationDatabase::~StationDatabase() = default;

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
        std::erase(m_listeners, nullptr);
    }
}

void StationDatabase::AddListener(StationListener* listener) {
    if (listener &&
        std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void StationDatabase::RemoveListener(StationListener* listener) {
    if (m_notifying > 0) {
        std::replace(m_listeners.begin(), m_listeners.end(), listener,
                     static_cast<StationListener*>(nullptr));
    } else {
        std::erase(m_listeners, listener);
    }
}

void StationDatabase::AppendToChain(StationChain& chain, Station* station, LinkMember prev,
                                    LinkMember next) {
    Station::Links& links = station->m_links;
    links.*prev = chain.tail;
    links.*next = nullptr;
    (chain.tail ? chain.tail->m_links.*next : chain.head) = station;
    chain.tail = station;
}

void StationDatabase::RemoveFromChain(StationChain& chain, Station* station, LinkMember prev,
                                      LinkMember next) {
    Station::Links& links = station->m_links;
    (links.*prev ? (links.*prev)->m_links.*next : chain.head) = links.*next;
    (links.*next ? (links.*next)->m_links.*prev : chain.tail) = links.*prev;
    links.*prev = nullptr;
    links.*next = nullptr;
}

StationChain& StationDatabase::KeyChainLocked(const Station& station, bool add) {
    if (IsObject(station)) {
        const ObjectKey key{station.m_call, station.m_owner};
        const uint64_t hash = HashObject(key);
        return add ? m_byObject.FindOrAdd(key, hash) : *m_byObject.Find(key, hash);
    }
    const uint64_t hash = HashCall(station.m_call);
    return add ? m_byCall.FindOrAdd(station.m_call, hash) : *m_byCall.Find(station.m_call, hash);
}

Station* StationDatabase::AppendLocked(std::unique_ptr<Station> owned) {
    Station* station = owned.get();
    station->m_links = {};
    AppendToChain(m_list, station, &Station::Links::prev, &Station::Links::next);
    AppendToChain(KeyChainLocked(*station, true), station, &Station::Links::prevSameKey,
                  &Station::Links::nextSameKey);
    station->m_links.linked = true;
    m_byId.emplace(station->m_id, std::move(owned));
    ++m_count;
    return station;
}

std::unique_ptr<Station> StationDatabase::UnlinkLocked(Station* station) {
    const auto found = m_byId.find(station->m_id);
    if (found == m_byId.end() || found->second.get() != station) {
        return nullptr;
    }
    std::unique_ptr<Station> owned = std::move(found->second);
    m_byId.erase(found);
    RemoveFromChain(m_list, station, &Station::Links::prev, &Station::Links::next);
    StationChain& chain = KeyChainLocked(*station, false);
    RemoveFromChain(chain, station, &Station::Links::prevSameKey, &Station::Links::nextSameKey);
    if (!chain.head) {
        // A chain that became empty gives up its slot.
        if (IsObject(*station)) {
            m_byObject.Erase(&chain);
        } else {
            m_byCall.Erase(&chain);
        }
    }
    station->m_links = {};
    --m_count;
    return owned;
}

Station* StationDatabase::Create(std::string_view call, std::string_view owner) {
    Station* station = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        auto owned = std::make_unique<Station>(call, owner);
        owned->m_id = m_nextId++;
        station = AppendLocked(std::move(owned));
    }
    const int32_t id = station->Id();
    Notify(&StationListener::OnStationAdded, id);
    return station;
}

Station* StationDatabase::FindByCall(std::string_view call) const {
    const std::lock_guard lock(m_mutex);
    const StationChain* chain = m_byCall.Find(call, HashCall(call));
    return chain ? chain->head : nullptr;
}

Station* StationDatabase::FindObject(std::string_view name, std::string_view owner) const {
    const ObjectKey key{name, owner};
    const std::lock_guard lock(m_mutex);
    const StationChain* chain = m_byObject.Find(key, HashObject(key));
    return chain ? chain->head : nullptr;
}

Station* StationDatabase::FindById(int32_t id) const {
    const std::lock_guard lock(m_mutex);
    if (id == 0) {
        return m_list.tail;
    }
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second.get();
}

size_t StationDatabase::Count() const {
    const std::lock_guard lock(m_mutex);
    return m_count;
}

Station* StationDatabase::First() const {
    const std::lock_guard lock(m_mutex);
    return m_list.head;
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
    const Station* at = after && after->m_links.linked ? after->m_links.next : m_list.head;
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
        const auto found = m_byId.find(station->m_id);
        if (found == m_byId.end() || found->second.get() != station) {
            return;
        }
        if (m_list.tail == station) {
            return;
        }
        // Relinking at the tail keeps every chain in list order: the record is last in each.
        AppendLocked(UnlinkLocked(station));
    }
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
        const auto found = m_byId.find(station->m_id);
        if (found == m_byId.end() || found->second.get() != station) {
            return false;
        }
        id = station->m_id;
    }
    // Listeners may still read the record while they are told.
    Notify(&StationListener::OnStationRemoved, id);
    std::unique_ptr<Station> owned;
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_byId.find(id);
        if (found != m_byId.end()) {
            owned = UnlinkLocked(found->second.get());
        }
    }
    return owned != nullptr;
}

void StationDatabase::Clear() {
    std::unordered_map<int32_t, std::unique_ptr<Station>> records;
    {
        const std::lock_guard lock(m_mutex);
        m_byCall.Clear();
        m_byObject.Clear();
        records.swap(m_byId);
        m_list = {};
        m_count = 0;
    }
    records.clear();
    Notify(nullptr);
}

int64_t StationDatabase::ExpireLimitSeconds() const {
    return int64_t{m_profile.ReadInt(kExpireSection, kExpireKey, kDefaultExpireMinutes)} * 60;
}

bool StationDatabase::IsStale(const Station& station, const SystemTime& now, int64_t limitSeconds) {
    return SecondsBetween(station.lastHeard, now) > limitSeconds;
}

void StationDatabase::RemoveTrackFile(const Station& station) const {
    if (IsObject(station)) {
        return;  // objects keep no track; the file of that name is a station's
    }
    std::error_code ignored;
    std::filesystem::remove(TrackFilePath(m_dataFolder, station.Call()), ignored);
}

size_t StationDatabase::Expire() {
    const int64_t limit = ExpireLimitSeconds();
    const SystemTime now = m_clock.LocalNow();
    std::vector<int32_t> stale;
    {
        const std::lock_guard lock(m_mutex);
        for (const Station* at = m_list.head; at; at = at->m_links.next) {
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
            const auto found = m_byId.find(id);
            if (found != m_byId.end()) {
                owned = UnlinkLocked(found->second.get());
            }
        }
        if (owned) {
            RemoveTrackFile(*owned);
            ++removed;
        }
    }
    return removed;
}

bool StationDatabase::Save(std::string* error) {
    const std::lock_guard lock(m_mutex);
    if (!m_list.head) {
        return true;
    }
    bool headerDone = false;
    const Station* at = m_list.head;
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
            return at != nullptr;
        },
        error);
}

size_t StationDatabase::Load() {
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
    std::vector<uint8_t> chunk(kRecordsPerChunk * Station::kRecordSize);
    bool more = true;
    while (more) {
        const size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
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
            const std::lock_guard lock(m_mutex);
            station->m_id = m_nextId++;
            added.push_back(AppendLocked(std::move(station))->m_id);
        }
    }
    file.reset();
    for (const int32_t id : added) {
        Notify(&StationListener::OnStationAdded, id);
    }
    Expire();
    return added.size();
}

}  // namespace vuzeve
