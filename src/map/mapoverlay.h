#pragma once

#include <optional>
#include <string>

#include "map/mapgeometry.h"

namespace vuzeve {

class CalibrationFile;
class WorldFile;

// The calibration of one map: the geographic rectangle its picture covers, placed linearly in
// latitude and longitude. Every transform takes the displayed picture size, so positions follow
// the zoom. A new overlay is all zero: it contains no station, yet still names a position for
// every pixel.
class MapOverlay {
public:
    MapOverlay() = default;
    // The rectangle of two opposite corners: the one with the larger latitude becomes the
    // top-left corner; with equal latitudes `corner2` does.
    static MapOverlay FromCorners(GeoPoint corner1, GeoPoint corner2);
    static MapOverlay FromCalibrationFile(const CalibrationFile& file);
    // A world file's pixel centres spread over the picture's natural size: the edges lie half a
    // pixel outside the outermost centres.
    static MapOverlay FromWorldFile(const WorldFile& file, PixelSize natural);

    double Top() const { return m_top; }
    double Left() const { return m_left; }
    double Bottom() const { return m_bottom; }
    double Right() const { return m_right; }
    double LatitudeSpan() const { return m_latitudeSpan; }
    double LongitudeSpan() const { return m_longitudeSpan; }
    // Whether the rectangle has an area (a map that can place stations).
    bool HasArea() const { return m_latitudeSpan > 0.0 && m_longitudeSpan > 0.0; }

    // The pixel of a position on the displayed picture, rounded to the nearest pixel. Positions
    // off the map give pixels off the picture (clamped far out, never overflowing); an axis
    // without span maps to 0.
    PixelPoint GeoToPixel(double latitude, double longitude, int width, int height) const;
    // The position of a pixel, or nothing when it lies off the picture (0..width, 0..height,
    // edges included).
    std::optional<GeoPoint> PixelToGeo(int x, int y, int width, int height) const;
    // Whether the position lies in the rectangle, edges included.
    bool Contains(double latitude, double longitude) const;
    // The great-circle length of the diagonal, whole kilometres (111.2 km per degree of arc).
    int DiagonalKm() const;
    // The status-bar text of a pixel: "40°35.90'N , 022°58.20'E " (the degree sign is the
    // core's one Latin-1 byte, kDegreeSign), or "Out of Range!" off the picture.
    std::string FormatCursorPosition(int x, int y, int width, int height) const;

    friend bool operator==(const MapOverlay&, const MapOverlay&) = default;

private:
    static MapOverlay FromEdges(double top, double left, double bottom, double right);

    double m_top = 0.0;
    double m_left = 0.0;
    double m_bottom = 0.0;
    double m_right = 0.0;
    double m_latitudeSpan = 0.0;
    double m_longitudeSpan = 0.0;
};

}  // namespace vuzeve
