/*
 * Places a map picture on the globe as a plain latitude/longitude rectangle. Every factory ends in
 * FromEdges, which also stores the two spans. GeoToPixel and PixelToGeo scale by those spans and
 * by the caller's displayed size, while Contains and DiagonalKm serve map selection.
 * FormatCursorPosition chains PixelToGeo with AppendAngle to build the status-bar text.
 */
#include "map/mapoverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "aprs/coordinates.h"
#include "map/calibrationfile.h"
#include "map/worldfile.h"

namespace vuzeve {

namespace {

// Far enough off any picture, and safe to convert and to add a few pixels to.
constexpr double kPixelLimit = 1 << 28;

int ToPixel(double value) {
    if (!(value == value)) {  // NaN
        return 0;
    }
    // Adding 0.5 before floor rounds halves upward: 2.5 gives 3 and -2.5 gives -2. The clamp keeps
    // huge or infinite values within int.
    return static_cast<int>(std::floor(std::clamp(value + 0.5, -kPixelLimit, kPixelLimit)));
}

bool OnPicture(int x, int y, int width, int height) {
    return width > 0 && height > 0 && x >= 0 && y >= 0 && x <= width && y <= height;
}

// "40°35.90'" style parts: whole degrees and minutes rounded to hundredths, carried so that
// 59.999 minutes never shows as 60.00.
void AppendAngle(std::string& out, double value, bool latitude) {
    // Rounding to hundredths of a minute before splitting carries the rounding into the degrees.
    // For example, 0.999999° gives 6000 hundredths, shown as 01° 00.00' rather than 00° 60.00'.
    const long long hundredths = std::llround(std::fabs(value) * 6000.0);
    // A value that rounds to zero gets the positive hemisphere, so a tiny negative never prints as
    // S or W.
    const bool negative = value < 0.0 && hundredths != 0;
    const char hemisphere = latitude ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E');
    char buffer[48];
    // A precision on an integer conversion pads with zeros: two degree digits for latitude, three
    // for longitude.
    std::snprintf(buffer, sizeof buffer, latitude ? "%.2lld%c%.2f'%c " : "%.3lld%c%.2f'%c ",
                  hundredths / 6000, kDegreeSign, static_cast<double>(hundredths % 6000) / 100.0,
                  hemisphere);
    out += buffer;
}

}  // namespace

MapOverlay MapOverlay::FromEdges(double top, double left, double bottom, double right) {
    MapOverlay overlay;
    overlay.m_top = top;
    overlay.m_left = left;
    overlay.m_bottom = bottom;
    overlay.m_right = right;
    // The spans are positive only when top lies above bottom and right lies east of left; HasArea
    // and both transforms rely on them.
    overlay.m_latitudeSpan = top - bottom;
    overlay.m_longitudeSpan = right - left;
    return overlay;
}

MapOverlay MapOverlay::FromCorners(GeoPoint corner1, GeoPoint corner2) {
    // Only latitudes are compared, and each longitude travels with its corner, so left can exceed
    // right and leave a negative longitude span.
    if (corner1.latitude > corner2.latitude) {
        return FromEdges(corner1.latitude, corner1.longitude, corner2.latitude, corner2.longitude);
    }
    return FromEdges(corner2.latitude, corner2.longitude, corner1.latitude, corner1.longitude);
}

MapOverlay MapOverlay::FromCalibrationFile(const CalibrationFile& file) {
    return FromCorners(file.corner1, file.corner2);
}

MapOverlay MapOverlay::FromWorldFile(const WorldFile& file, PixelSize natural) {
    // The origin is the centre of the first pixel, so the edge lies half a step before it; with a
    // negative latitude step the bottom comes out below the top.
    const double top = file.latOrigin - file.latStep / 2.0;
    const double left = file.lonOrigin - file.lonStep / 2.0;
    return FromEdges(top, left, top + file.latStep * natural.height,
                     left + file.lonStep * natural.width);
}

PixelPoint MapOverlay::GeoToPixel(double latitude, double longitude, int width, int height) const {
    PixelPoint p;
    if (m_longitudeSpan != 0.0) {
        p.x = ToPixel(width * (longitude - m_left) / m_longitudeSpan);
    }
    if (m_latitudeSpan != 0.0) {
        // y grows downward from the top edge, hence top minus latitude.
        p.y = ToPixel(height * (m_top - latitude) / m_latitudeSpan);
    }
    return p;
}

std::optional<GeoPoint> MapOverlay::PixelToGeo(int x, int y, int width, int height) const {
    if (!OnPicture(x, y, width, height)) {
        return std::nullopt;
    }
    // This is the inverse of GeoToPixel, without rounding; OnPicture has already ruled out a zero
    // width or height before these divisions.
    return GeoPoint{m_top - y * m_latitudeSpan / height, x * m_longitudeSpan / width + m_left};
}

bool MapOverlay::Contains(double latitude, double longitude) const {
    return m_bottom <= latitude && latitude <= m_top && m_left <= longitude && longitude <= m_right;
}

int MapOverlay::DiagonalKm() const {
    // The map's own spherical formula and constants: results must match the stored habits of
    // "Find Best Map" to the kilometre.
    constexpr double kToRadians = 0.017453277777777776;
    const double top = m_top * kToRadians;
    const double bottom = m_bottom * kToRadians;
    const double dlon = (m_right - m_left) * kToRadians;
    const double c =
        std::cos(top) * std::cos(bottom) * std::cos(dlon) + std::sin(top) * std::sin(bottom);
    // Corners that lie almost together, and NaN from bad edges, give 0 km.
    if (!(c <= 0.999999)) {  // also NaN
        return 0;
    }
    // Nearly opposite corners get a fixed value instead of acos at the very end of its range.
    if (c < -0.999999) {
        return 20016;
    }
    // Truncation, not rounding, gives the whole kilometres.
    return static_cast<int>(std::acos(c) * 57.295827908797776 * 111.2);
}

std::string MapOverlay::FormatCursorPosition(int x, int y, int width, int height) const {
    const auto position = PixelToGeo(x, y, width, height);
    if (!position) {
        return "Out of Range!";
    }
    std::string text;
    AppendAngle(text, position->latitude, true);
    text += ", ";
    AppendAngle(text, position->longitude, false);
    return text;
}

}  // namespace vuzeve
