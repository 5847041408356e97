/*
 * Each tick counts down; a tick that finds 1 reloads "POSEVERY" and reports a beacon due unless
 * that is 0.
 */
#include "app/beaconcountdown.h"

#include <limits>

namespace vuzeve {

bool BeaconCountdown::Tick(const Profile& profile) {
    const int before = m_count;
    if (m_count > std::numeric_limits<int>::min()) {
        --m_count;
    }
    if (before != 1) {
        return false;
    }
    m_count = profile.ReadInt("SETTINGS", "POSEVERY", 30);
    return m_count != 0;
}

}  // namespace vuzeve
