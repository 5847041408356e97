/*
 * Keeps a drawing record for each station of a StationDatabase and paints icons, labels, course
 * lines, coverage circles and tracks onto a map picture. The owner reports changes through Added,
 * Updated, Removed, MovedToTop, Cleared and Rebuild. Each station gets a slot holding a snapshot
 * of its drawable fields, and Place files the slot in a StationGrid of natural-picture pixels and
 * in the sets of slots that paint far from their pixel. Paint queries the grid around the exposed
 * area widened by Reach, adds those far-reaching slots, sorts them by order and draws each.
 * Rendered labels are cached per entry within a byte budget and become stale when the style's
 * label generation changes.
 */
#include "map/stationlayer.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <system_error>

#include "aprs/coordinates.h"
#include "aprs/station.h"
#include "aprs/stationdatabase.h"
#include "resources/symbolart.h"
#include "views/airtext.h"

namespace vuzeve {

namespace {

// The icon is a square centred on the station's pixel, reaching kHalfIcon pixels to each side.
constexpr int kHalfIcon = Station::kSymbolSize / 2;
constexpr int kCourseLength = 20;
// How far a station's icon and course line reach from its pixel (pen width included).
constexpr int kReach = kCourseLength + 2;
// Diameter of a track dot. AreaOf widens the picture by it, so dots on the picture's edge are
// repainted too.
constexpr int kTrackDot = 10;
// Larger circles are not drawn any larger: they cover the whole picture anyway.
constexpr int kMaximumRadius = 1 << 22;

QPoint CourseEnd(QPoint from, int32_t course) {
    int c = course % 360;
    if (c < 0) {
        c += 360;
    }
    switch (c) {
        case 0:
            return {from.x(), from.y() - kCourseLength};
        case 90:
            return {from.x() + kCourseLength, from.y()};
        case 180:
            return {from.x(), from.y() + kCourseLength};
        case 270:
            return {from.x() - kCourseLength, from.y()};
        default:
            break;
    }
    const double radians = c * 3.141592653589793 / 180.0;
    return {static_cast<int>(from.x() + kCourseLength * std::sin(radians)),
            static_cast<int>(from.y() - kCourseLength * std::cos(radians))};
}

// The label box: frame by the border style, then the name on one line.
void PaintLabelBox(QPainter& painter, const QRect& box, const QString& text,
                   const LabelStyle& style) {
    // Sets the font, pen, brush and render hints on the painter without restoring them, so each
    // caller wraps it in save/restore or hands it a fresh painter.
    painter.setFont(style.font);
    // The text sits 2 pixels inside every edge of the box.
    const QRect textRect = box.adjusted(2, 2, -2, -2);
    switch (style.border) {
        case LabelStyle::kRectangle:
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(style.backColour);
            // A 1-pixel pen drawing a QRect covers one pixel past its right and bottom edges, so
            // the rect shrinks by one to keep the frame inside the box.
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            break;
        case LabelStyle::kRoundRect:
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(style.backColour);
            // The half-pixel inset puts the antialiased 1-pixel outline on pixel centres just
            // inside the box.
            painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
            painter.setRenderHint(QPainter::Antialiasing, false);
            break;
        case LabelStyle::kRaised: {
            const QBrush fill(style.backColour);
            // A raised (not sunken) panel with one pixel of shading, filled with the background
            // colour.
            qDrawShadePanel(&painter, box, QPalette(style.backColour), false, 1, &fill);
            break;
        }
        default:
            // Without a box the name gets a thin outline in the background colour, so it
            // stays readable on dark and busy pictures.
            painter.setPen(style.backColour);
            for (const QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
                painter.drawText(textRect.translated(offset),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
            }
            break;
    }
    painter.setPen(style.textColour);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

}  // namespace

// m_metrics starts from the default style's font; SetStyle replaces it when the labels change.
StationLayer::StationLayer(StationDatabase& stations)
    : m_stations(stations), m_metrics(m_style.font) {}

// Returns null for an unknown id. The pointer goes into m_slots, so growing that vector in Added
// invalidates it.
StationLayer::Entry* StationLayer::Find(int32_t id) {
    const auto found = m_slotOf.find(id);
    return found == m_slotOf.end() ? nullptr : &m_slots[found->second];
}

// The widest and tallest label sizes only grow here; SetStyle and Cleared reset them, so Reach
// stays an upper bound for every label measured since.
void StationLayer::Measure(Entry& entry) {
    const QSize size = LabelSize(entry);
    m_widestLabel = std::max(m_widestLabel, size.width());
    m_labelHeight = std::max(m_labelHeight, size.height());
}

StationLayer::Shape StationLayer::ShapeOf(const Station& station) {
    Shape shape;
    shape.latitude = station.latitude;
    shape.longitude = station.longitude;
    shape.symbolTable = station.symbolTable;
    shape.symbolCode = station.symbolCode;
    shape.type = station.type;
    shape.course = station.course;
    // Any nonzero speed counts as moving, which adds the course line and its reach.
    shape.moving = station.speed != 0.0;
    shape.range = station.phg.range;
    shape.directivity = station.phg.directivity;
    shape.coverage = station.showCoverage != 0;
    shape.track = station.showTrack != 0;
    return shape;
}

// Builds a grid sized for the new picture and files every slot again, because grid points depend
// on both the natural size and the overlay.
void StationLayer::SetMap(const MapOverlay& overlay, QSize natural) {
    m_overlay = overlay;
    m_natural = natural;
    m_grid = StationGrid({natural.width(), natural.height()});
    for (const auto& [id, slot] : m_slotOf) {
        Place(slot, m_slots[slot]);
    }
    InvalidateLayout();
}

// Only a real change recomputes each spot's drawn flag and invalidates the layout.
void StationLayer::SetFilter(int filter) {
    if (filter != m_filter) {
        m_filter = filter;
        for (const auto& [id, slot] : m_slotOf) {
            m_spots[slot].drawn = ShapeDrawn(m_slots[slot].shape);
        }
        InvalidateLayout();
    }
}

// The style is always stored. Only when SameLabels reports a difference does the label generation
// advance, with new metrics, dropped pictures and fresh measurements. Returns whether the labels
// changed.
bool StationLayer::SetStyle(const LabelStyle& style) {
    const bool changed = !m_style.SameLabels(style);
    m_style = style;
    if (changed) {
        // Each entry's cached label size and picture compare their generation with this counter,
        // so bumping it makes all of them stale at once.
        ++m_labelGeneration;
        m_metrics = QFontMetrics(style.font);
        m_widestLabel = 0;
        m_labelHeight = 0;
        // Measured now, once, so a repaint knows how far labels reach without measuring.
        for (const auto& [id, slot] : m_slotOf) {
            DropPicture(m_slots[slot]);
            Measure(m_slots[slot]);
        }
        InvalidateLayout();
    }
    return changed;
}

// Files one slot: the spot's drawn flag, its position on the size last given to PlaceSpots, a grid
// entry keyed by slot number rather than station id, and membership in m_wide and m_withRange. A
// station outside the overlay, or any station when the natural size is empty, is taken out of the
// grid, so grid queries never return it.
void StationLayer::Place(uint32_t slot, Entry& entry) {
    const Shape& shape = entry.shape;
    const auto key = static_cast<int32_t>(slot);
    Spot& spot = m_spots[slot];
    spot.drawn = ShapeDrawn(shape);
    if (!m_spotSize.isEmpty()) {
        spot.at = m_overlay.GeoToPixel(shape.latitude, shape.longitude, m_spotSize.width(),
                                       m_spotSize.height());
    }
    if (m_overlay.Contains(shape.latitude, shape.longitude) && !m_natural.isEmpty()) {
        m_grid.Place(key, m_overlay.GeoToPixel(shape.latitude, shape.longitude, m_natural.width(),
                                               m_natural.height()));
    } else {
        m_grid.Remove(key);
    }
    // Coverage circles and tracks can paint far beyond Reach, so Paint visits these slots whatever
    // the grid query returns.
    if ((shape.range > 0.0 && shape.coverage) || shape.track) {
        m_wide.insert(slot);
    } else {
        m_wide.erase(slot);
    }
    // m_withRange lets Paint visit every station with a range when the style draws all coverage
    // circles.
    if (shape.range > 0.0) {
        m_withRange.insert(slot);
    } else {
        m_withRange.erase(slot);
    }
}

// Returns the area to repaint on displayed. It is empty when the id is not positive, the database
// doesn't know it, or displayed is empty. A slot is chosen in this order: the id's existing slot,
// the last freed slot, or a new slot appended to both m_slots and m_spots, which keeps the two
// vectors the same length.
QRegion StationLayer::Added(int32_t id, QSize displayed) {
    Station* station = id > 0 ? m_stations.FindById(id) : nullptr;
    if (station == nullptr) {
        return {};
    }
    uint32_t slot = 0;
    if (const auto found = m_slotOf.find(id); found != m_slotOf.end()) {
        slot = found->second;
    } else if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_slotOf.emplace(id, slot);
    } else {
        slot = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
        m_spots.emplace_back();
        m_slotOf.emplace(id, slot);
    }
    Entry& entry = m_slots[slot];
    // The picture is dropped before the reset so m_labelBytes loses its bytes; assigning Entry()
    // alone would leave the count too high.
    DropPicture(entry);
    entry = Entry();
    m_spots[slot] = Spot();
    entry.station = station;
    entry.id = id;
    // A new or re-added station gets the next order, which draws it above every earlier station,
    // and the next heard number.
    entry.order = m_nextOrder++;
    entry.heard = m_nextHeard++;
    entry.label = DecodeAirText(station->Call());
    entry.shape = ShapeOf(*station);
    Measure(entry);
    Place(slot, entry);
    MarkChanged(slot);
    return AreaOf(entry.shape, entry, displayed);
}

// An unknown id is handled as Added. Otherwise the result joins the area of the old shape with the
// area of the new one, so both the old and the new place get repainted.
QRegion StationLayer::Updated(int32_t id, QSize displayed, bool heard) {
    Entry* entry = Find(id);
    if (entry == nullptr) {
        return Added(id, displayed);
    }
    QRegion changed(AreaOf(entry->shape, *entry, displayed));
    entry->shape = ShapeOf(*entry->station);
    // The heard number advances only when the caller reports a frame; other updates keep the
    // station's place in that sequence.
    if (heard) {
        entry->heard = m_nextHeard++;
    }
    // The slot is looked up again because Entry doesn't store its own slot number.
    const uint32_t slot = m_slotOf.at(id);
    Place(slot, *entry);
    MarkChanged(slot);
    return changed.united(AreaOf(entry->shape, *entry, displayed));
}

// Frees the slot for reuse by a later Added, drops its grid entry, its set memberships, its label
// picture and its cached track, and returns the area it covered.
QRegion StationLayer::Removed(int32_t id, QSize displayed) {
    const auto found = m_slotOf.find(id);
    if (found == m_slotOf.end()) {
        return {};
    }
    const uint32_t slot = found->second;
    Entry& entry = m_slots[slot];
    // Its name's place stays empty until the next layout: the names around keep theirs.
    const QRegion area(AreaOf(entry.shape, entry, displayed));
    m_grid.Remove(static_cast<int32_t>(slot));
    m_wide.erase(slot);
    m_withRange.erase(slot);
    DropPicture(entry);
    entry = Entry();
    m_spots[slot] = Spot();
    m_tracks.erase(id);
    m_slotOf.erase(found);
    m_freeSlots.push_back(slot);
    return area;
}

// Raises the station's drawing order above every station so far. Paint and StationsAt both sort by
// this order.
void StationLayer::MovedToTop(int32_t id) {
    if (Entry* entry = Find(id)) {
        entry->order = m_nextOrder++;
    }
}

// Every slot goes, so m_labelBytes returns to 0 along with the pictures, and the layout is
// invalidated.
void StationLayer::Cleared() {
    m_slots.clear();
    m_spots.clear();
    m_freeSlots.clear();
    m_slotOf.clear();
    m_grid.Clear();
    m_wide.clear();
    m_withRange.clear();
    m_labelBytes = 0;
    m_tracks.clear();
    m_widestLabel = 0;
    m_labelHeight = 0;
    m_layoutSlots.clear();
    m_previousLayoutSlots.clear();
    m_changed.clear();
    InvalidateLayout();
}

// The dirty flag keeps each slot in m_changed at most once, however often it changes.
void StationLayer::MarkChanged(uint32_t slot) {
    Entry& entry = m_slots[slot];
    if (!entry.dirty) {
        entry.dirty = true;
        m_changed.push_back(slot);
    }
}

// Re-adds every station with an empty displayed size, so Added computes no areas. Heard numbers
// are then reassigned in ascending lastHeard order, and the stable sort keeps database order for
// equal times. For example, if A was last heard at 100 and B at 50, B gets the lower number and A
// the higher.
void StationLayer::Rebuild() {
    Cleared();
    // Heard in the order of their last frames: the name of the station heard last goes first.
    std::vector<std::pair<int64_t, int32_t>> byTime;
    for (const Station& station : m_stations) {
        byTime.emplace_back(ToEpochSeconds(station.lastHeard), station.Id());
    }
    std::stable_sort(byTime.begin(), byTime.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const Station& station : m_stations) {
        Added(station.Id(), {});
    }
    for (const auto& [time, id] : byTime) {
        if (Entry* entry = Find(id)) {
            entry->heard = m_nextHeard++;
        }
    }
}

// Re-reads only the track and coverage flags, and files the slot again only when one of them
// changed, so m_wide follows the new flags.
void StationLayer::RefreshFlags() {
    for (const auto& [id, slot] : m_slotOf) {
        Entry& entry = m_slots[slot];
        const bool track = entry.station->showTrack != 0;
        const bool coverage = entry.station->showCoverage != 0;
        if (track != entry.shape.track || coverage != entry.shape.coverage) {
            entry.shape.track = track;
            entry.shape.coverage = coverage;
            Place(slot, entry);
        }
    }
}

// Frees every label picture; the next paint renders each visible label again.
void StationLayer::ReleasePictures() {
    for (Entry& entry : m_slots) {
        DropPicture(entry);
    }
}

// Recomputes each spot's position for displayed and returns early when the size is the same. Place
// also uses m_spotSize for stations filed later.
void StationLayer::PlaceSpots(QSize displayed) {
    if (displayed == m_spotSize) {
        return;
    }
    m_spotSize = displayed;
    for (const auto& [id, slot] : m_slotOf) {
        const Shape& shape = m_slots[slot].shape;
        m_spots[slot].at = m_overlay.GeoToPixel(shape.latitude, shape.longitude, displayed.width(),
                                                displayed.height());
    }
}

// ShapeDrawn tests the cached shape, and IsDrawn applies the same test to the live station.
// kAllTypes lets every type through the filter.
bool StationLayer::ShapeDrawn(const Shape& shape) const {
    return m_overlay.Contains(shape.latitude, shape.longitude) &&
           (m_filter == kAllTypes || m_filter == shape.type);
}

bool StationLayer::IsDrawn(const Station& station) const {
    return m_overlay.Contains(station.latitude, station.longitude) &&
           (m_filter == kAllTypes || m_filter == station.type);
}

// Measured once per label generation and kept on the entry.
QSize StationLayer::LabelSize(Entry& entry) {
    if (entry.labelGeneration != m_labelGeneration) {
        entry.labelSize = QSize(m_metrics.horizontalAdvance(entry.label), m_metrics.height());
        entry.labelGeneration = m_labelGeneration;
    }
    return entry.labelSize;
}

// Position is the station's pixel on displayed, and rect is the icon square. The label box is
// added only when the spot's layoutStamp matches the current layout and that layout was made for
// this same displayed size; otherwise the label is neither part of the geometry nor drawn.
StationLayer::Geometry StationLayer::GeometryOf(const Shape& shape, Entry& entry, QSize displayed) {
    Geometry geometry;
    const PixelPoint pixel = m_overlay.GeoToPixel(shape.latitude, shape.longitude,
                                                  displayed.width(), displayed.height());
    const int x = pixel.x;
    const int y = pixel.y;
    geometry.position = QPoint(x, y);
    // Edges included: the square reaches to x + 8 and y + 8, the name's box one pixel
    // beyond its right and bottom edges.
    geometry.rect =
        QRect(QPoint(x - kHalfIcon, y - kHalfIcon), QPoint(x + kHalfIcon, y + kHalfIcon));
    const Spot& spot = SpotOf(entry);
    if (m_style.labelType != LabelStyle::kIconOnly && spot.layoutStamp == m_layoutStamp &&
        m_layoutDisplayed == displayed && !spot.labelBox.isNull()) {
        geometry.labelBox = spot.labelBox;
        geometry.rect |= spot.labelBox.adjusted(0, 0, 1, 1);
    }
    return geometry;
}

// drawAllCoverage shows every station that has a range, whatever its own coverage flag says.
bool StationLayer::CoverageShown(const Shape& shape) const {
    return shape.range > 0.0 && (m_style.drawAllCoverage || shape.coverage);
}

// The radius scales the range in miles by the displayed diagonal in pixels over the overlay's
// diagonal in miles. For example, a 100-mile diagonal shown at 800×600 (1000 pixels) with a 5-mile
// range gives r = 50. Directivity 90 then shifts the centre d = 16 pixels right, giving (x-34,
// y-50)..(x+66, y+50). Distances that are zero, negative or NaN, non-finite ranges and radii below
// 1 all give an empty rect.
QRect StationLayer::CoverageBox(QPoint position, double range, int directivity,
                                QSize displayed) const {
    const double miles =
        DistanceMiles(m_overlay.Top(), m_overlay.Left(), m_overlay.Bottom(), m_overlay.Right());
    if (!(miles > 0.0) || !std::isfinite(range)) {
        return {};
    }
    const double diagonal =
        std::hypot(static_cast<double>(displayed.width()), static_cast<double>(displayed.height()));
    const double pixels = range / miles * diagonal;
    // Clamping before the cast keeps a huge range from overflowing int.
    const int r = pixels >= kMaximumRadius ? kMaximumRadius : static_cast<int>(pixels);
    if (r <= 0) {
        return {};
    }
    // The centre moves a third of the radius toward the listed directivity; any other value leaves
    // the circle centred on the station.
    const int d = r / 3;
    int dx = 0;
    int dy = 0;
    switch (directivity) {
        case 45:
            dx = d;
            dy = -d;
            break;
        case 90:
            dx = d;
            break;
        case 135:
            dx = d;
            dy = d;
            break;
        case 180:
            dy = d;
            break;
        case 225:
            dx = -d;
            dy = d;
            break;
        case 270:
            dx = -d;
            break;
        case 315:
            dx = -d;
            dy = -d;
            break;
        case 360:
            dy = -d;
            break;
        default:
            break;
    }
    return QRect(QPoint(position.x() - r + dx, position.y() - r + dy),
                 QPoint(position.x() + r + dx, position.y() + r + dy));
}

// Returns everything the station paints on displayed: the icon and label, the course reach when
// moving, the coverage circle with a 2-pixel pen margin, and the whole picture when its track is
// shown. With the icon-only style it is the icon alone, since DrawStation draws nothing else then.
// It is empty when the station is not drawn or displayed is empty.
QRect StationLayer::AreaOf(const Shape& shape, Entry& entry, QSize displayed) {
    if (!ShapeDrawn(shape) || displayed.isEmpty()) {
        return {};
    }
    const Geometry geometry = GeometryOf(shape, entry, displayed);
    QRect area = geometry.rect;
    if (m_style.labelType == LabelStyle::kIconOnly) {
        return area;
    }
    const QPoint at = geometry.position;
    if (shape.moving) {
        area |= QRect(at.x() - kReach, at.y() - kReach, 2 * kReach + 1, 2 * kReach + 1);
    }
    if (CoverageShown(shape)) {
        const QRect circle = CoverageBox(at, shape.range, shape.directivity, displayed);
        if (!circle.isEmpty()) {
            area |= circle.adjusted(-2, -2, 2, 2) | QRect(at, QSize(1, 1)).adjusted(-2, -2, 2, 2);
        }
    }
    if (shape.track) {
        // Track points can lie anywhere on the picture, so the area is the whole picture plus a
        // dot's width.
        area |=
            QRect(QPoint(0, 0), displayed).adjusted(-kTrackDot, -kTrackDot, kTrackDot, kTrackDot);
    }
    return area;
}

// The farthest a station paints from its pixel, not counting coverage and tracks; QueryNear widens
// the searched area by it.
QSize StationLayer::Reach() const {
    if (m_style.labelType == LabelStyle::kIconOnly) {
        return {kReach, kReach};
    }
    // A name stands on any side of its icon: LabelBox puts its far edge at most 12 pixels
    // plus its width left of the pixel, 13 plus its height above.
    return {std::max(kReach, 13 + m_widestLabel), std::max(kReach, 14 + m_labelHeight)};
}

// Appends the slot numbers (the grid's keys) of stations whose natural point may paint into area.
// For example, a 4000-pixel-wide natural picture shown 1000 wide gives sx = 4 and marginX = 6. An
// area whose left is 100, with a reach of 22, then searches from 78×4−6 = 306.
void StationLayer::QueryNear(const QRect& area, QSize displayed, std::vector<int32_t>& ids) const {
    if (m_natural.isEmpty() || displayed.isEmpty() || area.isEmpty()) {
        return;
    }
    const QSize reach = Reach();
    const double sx = static_cast<double>(m_natural.width()) / displayed.width();
    const double sy = static_cast<double>(m_natural.height()) / displayed.height();
    const auto toNatural = [](double value, double scale) {
        // Clamping before the cast keeps the conversion to int defined for extreme areas.
        const double scaled = std::clamp(value * scale, -1e9, 1e9);
        return static_cast<int>(scaled);
    };
    // A pixel of the displayed picture spans `sx` natural pixels, and both placings round.
    const int marginX = static_cast<int>(sx) + 2;
    const int marginY = static_cast<int>(sy) + 2;
    m_grid.Query(toNatural(area.left() - static_cast<double>(reach.width()), sx) - marginX,
                 toNatural(area.top() - static_cast<double>(reach.height()), sy) - marginY,
                 toNatural(area.right() + reach.width() + 1.0, sx) + marginX,
                 toNatural(area.bottom() + reach.height() + 1.0, sy) + marginY, ids);
}

// Unlike Paint, StationRect, StationArea, StationsAt and StationPosition take their shape from the
// live station rather than the cached snapshot.
std::optional<QRect> StationLayer::StationRect(int32_t id, QSize displayed) {
    Entry* entry = Find(id);
    if (entry == nullptr || !IsDrawn(*entry->station) || displayed.isEmpty()) {
        return std::nullopt;
    }
    return GeometryOf(ShapeOf(*entry->station), *entry, displayed).rect;
}

QRect StationLayer::StationArea(int32_t id, QSize displayed) {
    Entry* entry = Find(id);
    if (entry == nullptr) {
        return {};
    }
    return AreaOf(ShapeOf(*entry->station), *entry, displayed);
}

// Returns the ids whose rect contains point: the icon, plus the label box when the layout is
// current. They come in ascending order, so the station drawn on top comes last. m_queryIds holds
// slot numbers, which index m_slots directly.
std::vector<int32_t> StationLayer::StationsAt(QPoint point, QSize displayed) {
    m_queryIds.clear();
    QueryNear(QRect(point, QSize(1, 1)), displayed, m_queryIds);
    std::vector<std::pair<uint64_t, int32_t>> hits;
    for (const int32_t slot : m_queryIds) {
        Entry& entry = m_slots[static_cast<size_t>(slot)];
        if (!IsDrawn(*entry.station)) {
            continue;
        }
        if (GeometryOf(ShapeOf(*entry.station), entry, displayed).rect.contains(point)) {
            hits.emplace_back(entry.order, entry.id);
        }
    }
    std::sort(hits.begin(), hits.end());
    std::vector<int32_t> ids;
    ids.reserve(hits.size());
    for (const auto& hit : hits) {
        ids.push_back(hit.second);
    }
    return ids;
}

std::optional<QPoint> StationLayer::StationPosition(int32_t id, QSize displayed) {
    Entry* entry = Find(id);
    if (entry == nullptr || !IsDrawn(*entry->station) || displayed.isEmpty()) {
        return std::nullopt;
    }
    return GeometryOf(ShapeOf(*entry->station), *entry, displayed).position;
}

void StationLayer::Paint(QPainter& painter, const QRect& exposed, QSize displayed,
                         const std::filesystem::path& trackFolder) {
    // The counters are reset first, so they read zero after a paint that draws nothing.
    m_lastCandidates = 0;
    m_lastDrawn = 0;
    if (displayed.isEmpty() || exposed.isEmpty()) {
        return;
    }
    // A new stamp lets consider() drop duplicates found through several sources without a set, and
    // marks the labels used in this paint for TrimLabelPictures.
    ++m_paintStamp;
    // Icons and label pictures are made at the device's pixel ratio, or 1.0 when the painter has
    // no device.
    m_paintRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    m_queryIds.clear();
    m_candidates.clear();
    QueryNear(exposed, displayed, m_queryIds);
    const auto consider = [this](uint32_t slot) {
        Entry& entry = m_slots[slot];
        if (entry.paintStamp != m_paintStamp) {
            entry.paintStamp = m_paintStamp;
            m_candidates.emplace_back(entry.order, slot);
        }
    };
    for (const int32_t slot : m_queryIds) {
        consider(static_cast<uint32_t>(slot));
    }
    for (const uint32_t slot : m_wide) {
        consider(slot);
    }
    if (m_style.drawAllCoverage) {
        for (const uint32_t slot : m_withRange) {
            consider(slot);
        }
    }
    // Ascending order paints later-raised stations last, over the others.
    std::sort(m_candidates.begin(), m_candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    m_lastCandidates = m_candidates.size();

    // What each station paints, from its last placed shape (the notifications keep it).
    m_items.clear();
    m_items.reserve(m_candidates.size());
    for (const auto& candidate : m_candidates) {
        Entry& entry = m_slots[candidate.second];
        const Shape& shape = entry.shape;
        if (!ShapeDrawn(shape)) {
            continue;
        }
        Item item;
        item.entry = &entry;
        item.geometry = GeometryOf(shape, entry, displayed);
        QRect area = item.geometry.rect;
        // This mirrors AreaOf but skips CoverageBox for stations that only move.
        if (m_style.labelType != LabelStyle::kIconOnly) {
            if (CoverageShown(shape) || shape.track) {
                area = AreaOf(shape, entry, displayed);
            } else if (shape.moving) {
                const QPoint at = item.geometry.position;
                area |= QRect(at.x() - kReach, at.y() - kReach, 2 * kReach + 1, 2 * kReach + 1);
            }
        }
        if (area.intersects(exposed)) {
            m_items.push_back(item);
        }
    }

    painter.save();
    for (const Item& item : m_items) {
        DrawStation(painter, item, displayed, trackFolder);
    }
    painter.restore();
    // Trimming after drawing keeps every label of this paint cached.
    if (m_labelBytes > kLabelCacheBytes) {
        TrimLabelPictures();
    }
}

// Draws the icon, then the label, the coverage circle, the course line and the track, each over
// the ones before.
void StationLayer::DrawStation(QPainter& painter, const Item& item, QSize displayed,
                               const std::filesystem::path& trackFolder) {
    Entry& entry = *item.entry;
    const Shape& shape = entry.shape;
    const Geometry& geometry = item.geometry;
    ++m_lastDrawn;
    const QPoint at = geometry.position;
    const QRect icon(at.x() - kHalfIcon, at.y() - kHalfIcon, 2 * kHalfIcon, 2 * kHalfIcon);
    // Any transform beyond translation, such as printing, draws the symbol as vectors; plain
    // translation uses the pixmap at m_paintRatio.
    if (painter.transform().type() > QTransform::TxTranslate) {
        // Printing: drawn from the symbol's description, sharp at any scale.
        SymbolArt::Paint(painter, QRectF(icon), shape.symbolTable, shape.symbolCode);
    } else {
        painter.drawPixmap(icon.topLeft(), SymbolArt::IconWithOverlay(
                                               shape.symbolTable, shape.symbolCode, m_paintRatio));
    }
    if (m_style.labelType == LabelStyle::kIconOnly) {
        return;
    }
    if (!geometry.labelBox.isNull()) {
        DrawLabel(painter, entry, geometry.labelBox);
    }

    if (CoverageShown(shape)) {
        const QRect circle = CoverageBox(at, shape.range, shape.directivity, displayed);
        if (!circle.isEmpty()) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(QBrush(QColor(200, 200, 200), Qt::CrossPattern));
            painter.drawEllipse(circle);
            painter.setPen(QPen(Qt::black, 2));
            // The radius line runs from the station's pixel to the circle's left edge at the
            // circle's vertical centre.
            painter.drawLine(at, QPoint(circle.left(), circle.center().y()));
        }
    }
    if (shape.moving) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(at, CourseEnd(at, shape.course));
    }
    if (shape.track) {
        DrawTrack(painter, entry.station->Id(), *entry.station, displayed, trackFolder);
    }
}

// Keeps m_labelBytes equal to the bytes of all cached pictures. A null QImage reports 0 bytes, so
// dropping an entry that has no picture changes nothing.
void StationLayer::DropPicture(Entry& entry) {
    m_labelBytes -= entry.picture.sizeInBytes();
    entry.picture = QImage();
    entry.pictureSize = QSize();
    entry.pictureGeneration = 0;
}

// Under a scaling transform the box is painted directly and nothing is cached. Otherwise the
// cached picture is reused when its generation, pixel size and ratio all match. For example, a
// 60×16 box at ratio 2 needs 120×32 pixels, or 15360 bytes, counted against kLabelCacheBytes.
void StationLayer::DrawLabel(QPainter& painter, Entry& entry, const QRect& box) {
    if (painter.transform().type() > QTransform::TxTranslate) {
        painter.save();
        PaintLabelBox(painter, box, entry.label, m_style);
        painter.restore();
        return;
    }
    const qreal ratio = m_paintRatio;
    const QSize pixels = box.size() * ratio;
    if (entry.pictureGeneration == m_labelGeneration && entry.pictureSize == pixels &&
        entry.pictureRatio == ratio) {
        entry.pictureUsed = m_paintStamp;
        painter.drawImage(box.topLeft(), entry.picture);
        return;
    }
    DropPicture(entry);
    const qsizetype bytes = static_cast<qsizetype>(pixels.width()) * pixels.height() * 4;
    if (m_labelBytes + bytes > kLabelCacheBytes || pixels.isEmpty()) {
        // The cache is full of labels of this very paint: draw this one straight.
        painter.save();
        PaintLabelBox(painter, box, entry.label, m_style);
        painter.restore();
        return;
    }
    entry.picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    entry.picture.setDevicePixelRatio(ratio);
    entry.picture.fill(Qt::transparent);
    {
        // The label painter is scoped so it ends before the image is measured and drawn.
        QPainter label(&entry.picture);
        PaintLabelBox(label, QRect(QPoint(0, 0), box.size()), entry.label, m_style);
    }
    entry.pictureSize = pixels;
    entry.pictureRatio = ratio;
    entry.pictureGeneration = m_labelGeneration;
    entry.pictureUsed = m_paintStamp;
    m_labelBytes += entry.picture.sizeInBytes();
    painter.drawImage(box.topLeft(), entry.picture);
}

void StationLayer::TrimLabelPictures() {
    // Keep the labels of the last paint; the others are drawn again when they are needed.
    for (Entry& entry : m_slots) {
        if (entry.pictureUsed != m_paintStamp && !entry.picture.isNull()) {
            DropPicture(entry);
        }
    }
}

// Caches track points per station and rereads the file only when its size or modification time
// changes. A file whose size can't be read empties the cache and yields no points, and an
// unreadable time counts as 0. The returned reference lives in m_tracks until Removed or Cleared
// erases it.
const std::vector<TrackPoint>& StationLayer::TrackOf(int32_t id,
                                                     const std::filesystem::path& file) {
    TrackCache& cache = m_tracks[id];
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        cache = TrackCache();
        return cache.points;
    }
    const auto modified = std::filesystem::last_write_time(file, error);
    const qint64 stamp = error ? 0 : static_cast<qint64>(modified.time_since_epoch().count());
    if (cache.size != static_cast<qint64>(size) || cache.modified != stamp) {
        cache.points = ReadTrack(file);
        cache.size = static_cast<qint64>(size);
        cache.modified = stamp;
    }
    return cache.points;
}

// Every point inside the overlay gets a 10-pixel white dot outlined in black, joined to the
// previous such point by a 2-pixel white line.
void StationLayer::DrawTrack(QPainter& painter, int32_t id, const Station& station, QSize displayed,
                             const std::filesystem::path& trackFolder) {
    const std::vector<TrackPoint>& points = TrackOf(id, TrackFilePath(trackFolder, station.Call()));
    const QPen dotPen(Qt::black, 1);
    const QPen linePen(Qt::white, 2);
    painter.setBrush(Qt::white);
    std::optional<QPoint> previous;
    for (const TrackPoint& point : points) {
        if (!m_overlay.Contains(point.latitude, point.longitude)) {
            continue;  // off the map: skipped without breaking the line
        }
        const PixelPoint pixel = m_overlay.GeoToPixel(point.latitude, point.longitude,
                                                      displayed.width(), displayed.height());
        const QPoint at(pixel.x, pixel.y);
        painter.setPen(dotPen);
        painter.drawEllipse(
            QRect(at.x() - kTrackDot / 2, at.y() - kTrackDot / 2, kTrackDot, kTrackDot));
        if (previous) {
            painter.setPen(linePen);
            painter.drawLine(*previous, at);
        }
        previous = at;
    }
}

}  // namespace vuzeve
