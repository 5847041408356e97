#pragma once

#include <cstddef>

namespace vuzeve {

// What a view of the DX spot store hears: row-precise changes, each "about to" call before
// the store changes and the matching call after it (the pairs map onto a table model's
// begin/end calls). Listeners must not change the store from inside a call.
class DxSpotStoreListener {
public:
    virtual ~DxSpotStoreListener() = default;

    // A new spot will be / was appended at `index` (always the end).
    virtual void OnSpotAboutToBeAppended(size_t index) { (void)index; }
    virtual void OnSpotAppended(size_t index) { (void)index; }
    // Spots first..last (inclusive) will be / were removed by expiry. One expiry pass may
    // send several ranges, highest first, so the indexes of each range are valid when sent.
    virtual void OnSpotsAboutToBeRemoved(size_t first, size_t last) {
        (void)first;
        (void)last;
    }
    virtual void OnSpotsRemoved(size_t first, size_t last) {
        (void)first;
        (void)last;
    }
    // All spots will be / were replaced (loading the file).
    virtual void OnSpotsAboutToBeReset() {}
    virtual void OnSpotsReset() {}
};

}  // namespace vuzeve
