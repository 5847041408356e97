#pragma once

#include <optional>
#include <span>
#include <string>

#include "map/mapoverlay.h"

namespace vuzeve {

// One calibrated map that "Find Best Map" may choose.
struct MapCandidate {
    std::string path;  // the calibration file (or whatever the caller wants back)
    MapOverlay overlay;
};

// Chooses the most detailed map for a position: of the maps that contain it, the one with the
// smallest whole-kilometre diagonal; on equal diagonals the earlier one stays. A map without
// area (both corners on one parallel or meridian) is never chosen.
class MapFinder {
public:
    MapFinder(double latitude, double longitude) : m_latitude(latitude), m_longitude(longitude) {}

    // True when the candidate is the best map so far.
    bool Consider(const MapCandidate& candidate);
    bool Found() const { return m_found; }
    const std::string& BestPath() const { return m_bestPath; }
    int BestDiagonalKm() const { return m_bestDiagonalKm; }

private:
    double m_latitude;
    double m_longitude;
    bool m_found = false;
    std::string m_bestPath;
    int m_bestDiagonalKm = 0;
};

// The index of the best map among `candidates` for the position, or nothing.
std::optional<size_t> FindBestMap(std::span<const MapCandidate> candidates, double latitude,
                                  double longitude);

}  // namespace vuzeve
