#pragma once

#include "base/profile.h"

namespace vuzeve {

// The own beacon's minute countdown. It starts at 1, so the first beacon goes out on the
// first tick, then every "POSEVERY" minutes. "POSEVERY" 0 turns beaconing off for the rest
// of the run: the countdown then falls below zero and never reaches 1 again.
class BeaconCountdown {
public:
    // One minute passed. True when the beacon is due now.
    bool Tick(const Profile& profile);
    int Value() const { return m_count; }

private:
    int m_count = 1;
};

}  // namespace vuzeve
