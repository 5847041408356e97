/*
 * Checks candidate maps against one position and keeps the one that contains it with the smallest
 * diagonal; FindBestMap passes each candidate in order to a MapFinder and records the index
 * whenever Consider reports a new best.
 */
#include "map/mapfinder.h"

namespace vuzeve {

bool MapFinder::Consider(const MapCandidate& candidate) {
    if (!candidate.overlay.HasArea() || !candidate.overlay.Contains(m_latitude, m_longitude)) {
        return false;
    }
    const int diagonal = candidate.overlay.DiagonalKm();
    // Using >= means that when two diagonals are equal, the earlier map stays.
    if (m_found && diagonal >= m_bestDiagonalKm) {
        return false;
    }
    m_found = true;
    m_bestDiagonalKm = diagonal;
    m_bestPath = candidate.path;
    return true;
}

std::optional<size_t> FindBestMap(std::span<const MapCandidate> candidates, double latitude,
                                  double longitude) {
    MapFinder finder(latitude, longitude);
    std::optional<size_t> best;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (finder.Consider(candidates[i])) {
            best = i;
        }
    }
    return best;
}

}  // namespace vuzeve
