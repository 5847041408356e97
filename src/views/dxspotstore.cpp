/*
 * Keeps the DX spot list in memory and mirrors it to the spot file: the constructor loads, the
 * destructor saves, and AddSpot parses, deduplicates, timestamps and appends each heard spot
 * before running expiry. Each change to the list is bracketed by a pair of listener calls, so a
 * table model can follow row by row; loading sends one reset pair instead and expires inside it
 * without row calls. Expiry reads the age limit from the profile on every pass, so a changed
 * setting applies at the next spot.
 */
#include "views/dxspotstore.h"

#include <algorithm>

#include "base/binaryio.h"
#include "views/dxclusterfile.h"

namespace vuzeve {

namespace {

// A spot file holds a few hundred spots at most; anything far larger is not ours.
constexpr size_t kMaxFileBytes = size_t{64} << 20;

}  // namespace

DxSpotStore::DxSpotStore(Profile& profile, Clock& clock, std::filesystem::path spotFile)
    : m_profile(profile), m_clock(clock), m_spotFile(std::move(spotFile)) {
    // Its reset calls go to no listener here, since none can have been registered yet.
    Load();
}

DxSpotStore::~DxSpotStore() {
    Save();
}

void DxSpotStore::AddListener(DxSpotStoreListener* listener) {
    // A null or already registered listener is ignored, so each listener hears each change once.
    if (listener &&
        std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void DxSpotStore::RemoveListener(DxSpotStoreListener* listener) {
    std::erase(m_listeners, listener);
}

std::optional<size_t> DxSpotStore::AddSpot(std::string_view info, std::string_view source) {
    std::optional<DxSpot> spot = ParseDxSpot(info, source);
    if (!spot) {
        return std::nullopt;
    }
    // The source is not compared: the first station that relayed a spot keeps it.
    if (std::any_of(m_spots.begin(), m_spots.end(),
                    [&](const DxSpot& stored) { return stored.SameSpotAs(*spot); })) {
        return std::nullopt;
    }
    spot->timeReceived = m_clock.UtcNow();
    // The index is taken before the push: with 3 spots stored, both calls get 3, the row the new
    // spot occupies.
    const size_t index = m_spots.size();
    Notify([&](DxSpotStoreListener& l) { l.OnSpotAboutToBeAppended(index); });
    m_spots.push_back(std::move(*spot));
    Notify([&](DxSpotStoreListener& l) { l.OnSpotAppended(index); });
    // Removing older rows here can move the new spot down, so the returned index may no longer be
    // its row.
    ExpireSpots(true);
    return index;
}

const DxSpot* DxSpotStore::At(size_t index) const {
    return index < m_spots.size() ? &m_spots[index] : nullptr;
}

size_t DxSpotStore::Expire() {
    return ExpireSpots(true);
}

size_t DxSpotStore::ExpireSpots(bool notify) {
    const int64_t maxTime = m_profile.ReadInt(kSection, kMaxTimeKey, kDefaultMaxTime);
    const SystemTime now = m_clock.UtcNow();
    std::vector<bool> expired(m_spots.size());
    size_t count = 0;
    for (size_t i = 0; i < m_spots.size(); ++i) {
        // Strictly older: a spot exactly MAXTIME seconds old stays.
        expired[i] = SecondsBetween(m_spots[i].timeReceived, now) > maxTime;
        count += expired[i] ? 1 : 0;
    }
    if (count == 0) {
        return 0;
    }
    // Runs of expired spots, from the back, so each range is valid when it is announced.
    size_t end = m_spots.size();
    // Example: expired flags 0,1,1,0,1 on five spots give the range 4..4 first, then 1..2, leaving
    // old rows 0 and 3; taking the higher range first keeps the lower indexes valid.
    while (end > 0) {
        if (!expired[end - 1]) {
            --end;
            continue;
        }
        size_t first = end - 1;
        while (first > 0 && expired[first - 1]) {
            --first;
        }
        const size_t last = end - 1;
        if (notify) {
            Notify([&](DxSpotStoreListener& l) { l.OnSpotsAboutToBeRemoved(first, last); });
        }
        m_spots.erase(m_spots.begin() + static_cast<std::ptrdiff_t>(first),
                      m_spots.begin() + static_cast<std::ptrdiff_t>(end));
        if (notify) {
            Notify([&](DxSpotStoreListener& l) { l.OnSpotsRemoved(first, last); });
        }
        end = first;
    }
    return count;
}

bool DxSpotStore::Save(std::string* error) const {
    // An empty path means memory only, which counts as saved.
    if (m_spotFile.empty()) {
        return true;
    }
    return WriteFileAtomically(m_spotFile, DxClusterFile::Serialize(m_spots), error);
}

void DxSpotStore::Load() {
    if (m_spotFile.empty()) {
        return;
    }
    std::vector<DxSpot> spots;
    // When no bytes come back, spots stays empty and the store is emptied all the same.
    if (const std::optional<std::vector<uint8_t>> bytes =
            ReadWholeFile(m_spotFile, kMaxFileBytes)) {
        spots = DxClusterFile::Parse(*bytes);
    }
    Notify([](DxSpotStoreListener& l) { l.OnSpotsAboutToBeReset(); });
    m_spots = std::move(spots);
    // No row calls here: the reset pair already covers the whole replacement.
    ExpireSpots(false);
    Notify([](DxSpotStoreListener& l) { l.OnSpotsReset(); });
}

}  // namespace vuzeve
