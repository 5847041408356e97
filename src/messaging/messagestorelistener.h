#pragma once

#include <cstddef>

namespace vuzeve {

// What a view of the message store hears: row-precise changes, each "about to" call before
// the store changes and the matching call after it (the pairs map onto a table model's
// begin/end calls). Listeners must not change the store from inside a call.
class MessageStoreListener {
public:
    virtual ~MessageStoreListener() = default;

    // A new record will be / was appended at `index` (always the end).
    virtual void OnMessageAboutToBeAppended(size_t index) { (void)index; }
    virtual void OnMessageAppended(size_t index) { (void)index; }
    // The record at `index` was acknowledged or gained a heard path.
    virtual void OnMessageChanged(size_t index) { (void)index; }
    // Records first..last (inclusive) will be / were removed by expiry. One expiry pass may
    // send several ranges, highest first, so the indexes of each range are valid when sent.
    virtual void OnMessagesAboutToBeRemoved(size_t first, size_t last) {
        (void)first;
        (void)last;
    }
    virtual void OnMessagesRemoved(size_t first, size_t last) {
        (void)first;
        (void)last;
    }
    // All records will be / were replaced (loading the file).
    virtual void OnStoreAboutToBeReset() {}
    virtual void OnStoreReset() {}
};

}  // namespace vuzeve
