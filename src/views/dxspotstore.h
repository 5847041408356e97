#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/profile.h"
#include "views/dxspot.h"
#include "views/dxspotstorelistener.h"

namespace vuzeve {

// The DX cluster spots heard on the air, in arrival order (newest last), kept across runs in
// "Data/DxCluster.dat" and dropped once older than "MAXTIME" seconds (section "DXCKUSTER").
// Expiry runs when a spot arrives and when the file is loaded. Everything runs on one
// thread (the UI thread).
class DxSpotStore {
public:
    static constexpr std::string_view kSection = "DXCKUSTER";
    static constexpr std::string_view kMaxTimeKey = "MAXTIME";
    static constexpr int32_t kDefaultMaxTime = 14400;  // seconds

    // Loads `spotFile` at once; an empty path keeps the store in memory only.
    DxSpotStore(Profile& profile, Clock& clock, std::filesystem::path spotFile);
    // Saves the file.
    ~DxSpotStore();
    DxSpotStore(const DxSpotStore&) = delete;
    DxSpotStore& operator=(const DxSpotStore&) = delete;

    // A frame's information field beginning with "DX", from `source`. Appends the spot unless
    // it does not parse or is already stored, then expires old spots. Returns the new spot's
    // index as it was appended (expiry may have moved it since), or nothing.
    std::optional<size_t> AddSpot(std::string_view info, std::string_view source);

    // Removes spots received more than "MAXTIME" seconds ago; returns how many.
    size_t Expire();

    size_t Count() const { return m_spots.size(); }
    // Nothing when out of range.
    const DxSpot* At(size_t index) const;
    const std::vector<DxSpot>& Spots() const { return m_spots; }
    const std::filesystem::path& FilePath() const { return m_spotFile; }

    // Writes the file (temporary file, then rename). False with a reason on failure.
    bool Save(std::string* error = nullptr) const;
    // Replaces the spots with the file's, then expires old ones. A missing, short or foreign
    // file leaves the store empty.
    void Load();

    void AddListener(DxSpotStoreListener* listener);
    void RemoveListener(DxSpotStoreListener* listener);

private:
    size_t ExpireSpots(bool notify);

    template <typename Call>
    void Notify(Call call) {
        for (DxSpotStoreListener* listener : m_listeners) {
            call(*listener);
        }
    }

    Profile& m_profile;
    Clock& m_clock;
    std::filesystem::path m_spotFile;
    std::vector<DxSpot> m_spots;
    std::vector<DxSpotStoreListener*> m_listeners;
};

}  // namespace vuzeve
