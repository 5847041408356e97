/*
 * Paces file rewrites on steady milliseconds. Written must follow each real write, because it both
 * clears the pending change and starts the interval that MsUntilDue counts down.
 */
#include "kml/rewritethrottle.h"

#include <algorithm>

namespace vuzeve {

RewriteThrottle::RewriteThrottle(const Clock& clock, int64_t intervalMs)
    : m_clock(clock), m_intervalMs(intervalMs) {}

int64_t RewriteThrottle::MsUntilDue() const {
    if (!m_changed) {
        return -1;
    }
    // Before the first write, or after Reset, a change is due at once, whatever m_lastWriteMs
    // still holds.
    if (!m_written) {
        return 0;
    }
    const int64_t elapsed = m_clock.SteadyMilliseconds() - m_lastWriteMs;
    // For example, with an interval of 5000 the wait is 3000 after 2000 ms and 0 after 7000 ms.
    return std::max<int64_t>(0, m_intervalMs - elapsed);
}

void RewriteThrottle::Written() {
    m_lastWriteMs = m_clock.SteadyMilliseconds();
    m_written = true;
    m_changed = false;
}

void RewriteThrottle::Reset() {
    m_written = false;
    m_changed = false;
}

}  // namespace vuzeve
