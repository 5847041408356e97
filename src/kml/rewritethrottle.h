#pragma once

#include <cstdint>

#include "base/clock.h"

namespace vuzeve {

// Paces the rewrites of a file that follows changing data: the file is written again only
// after something changed, and never sooner than `intervalMs` after its last write, however
// often things change. Times come from the clock's steady scale.
class RewriteThrottle {
public:
    RewriteThrottle(const Clock& clock, int64_t intervalMs);

    // Something the file shows has changed.
    void MarkChanged() { m_changed = true; }
    bool HasChanges() const { return m_changed; }
    // Milliseconds until the next write is allowed: 0 when due now, -1 when nothing changed.
    int64_t MsUntilDue() const;
    bool IsDue() const { return MsUntilDue() == 0; }
    // The file was just written with everything changed so far.
    void Written();
    // Back to the start: no change pending, the next change is due at once.
    void Reset();

private:
    const Clock& m_clock;
    int64_t m_intervalMs;
    int64_t m_lastWriteMs = 0;
    bool m_written = false;
    bool m_changed = false;
};

}  // namespace vuzeve
