#pragma once

#include <cstdint>

namespace vuzeve {

// Told exactly what changed in the station database, by station id. Calls come on the thread
// that changed the database (the UI thread in the program), outside the database's lock, so a
// listener may call back into the database.
class StationListener {
public:
    virtual ~StationListener() = default;

    // A record was added (by a decoded frame, Create or Load); it is in the database now.
    virtual void OnStationAdded(int32_t id) = 0;
    // A decoded frame changed the record.
    virtual void OnStationUpdated(int32_t id) = 0;
    // The record is about to be removed (Remove or expiry): it can still be found and read
    // during this call, and is destroyed right after it.
    virtual void OnStationRemoved(int32_t id) = 0;
    // Every record has been removed; the database is empty now.
    virtual void OnStationsCleared() = 0;
    // The record moved to the end of the list (drawn on top).
    virtual void OnStationMovedToTop(int32_t id) = 0;
};

}  // namespace vuzeve
