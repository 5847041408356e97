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

constexpr int kHalfIcon = Station::kSymbolSize / 2;
constexpr int kCourseLength = 20;
// How far a station's icon and course line reach from its pixel (pen width included).
constexpr int kReach = kCourseLength + 2;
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
    painter.setFont(style.font);
    const QRect textRect = box.adjusted(2, 2, -2, -2);
    switch (style.border) {
        case LabelStyle::kRectangle:
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(style.backColour);
            painter.drawRect(box.adjusted(0, 0, -1, -1));
            break;
        case LabelStyle::kRoundRect:
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(style.backColour);
            painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
            painter.setRenderHint(QPainter::Antialiasing, false);
            break;
        case LabelStyle::kRaised: {
            const QBrush fill(style.backColour);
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

StationLayer::StationLayer(StationDatabase& stations)
    : m_stations(stations), m_metrics(m_style.font) {}

StationLayer::Entry* StationLayer::Find(int32_t id) {
    const auto found = m_entries.find(id);
    return found == m_entries.end() ? nullptr : &found->second;
}

StationLayer::Shape StationLayer::ShapeOf(const Station& station) {
    Shape shape;
    shape.latitude = station.latitude;
    shape.longitude = station.longitude;
    shape.type = station.type;
    shape.course = station.course;
    shape.moving = station.speed != 0.0;
    shape.range = station.phg.range;
    shape.directivity = station.phg.directivity;
    shape.coverage = station.showCoverage != 0;
    shape.track = station.showTrack != 0;
    return shape;
}

void StationLayer::SetMap(const MapOverlay& overlay, QSize natural) {
    m_overlay = overlay;
    m_natural = natural;
    m_grid = StationGrid({natural.width(), natural.height()});
    for (auto& [id, entry] : m_entries) {
        Place(id, entry);
    }
}

bool StationLayer::SetStyle(const LabelStyle& style) {
    const bool changed = !m_style.SameLabels(style);
    m_style = style;
    if (changed) {
        ++m_labelGeneration;
        m_metrics = QFontMetrics(style.font);
        m_labelPictures.clear();
        m_labelBytes = 0;
    }
    return changed;
}

void StationLayer::Place(int32_t id, Entry& entry) {
    const Shape& shape = entry.shape;
    if (m_overlay.Contains(shape.latitude, shape.longitude) && !m_natural.isEmpty()) {
        m_grid.Place(id, m_overlay.GeoToPixel(shape.latitude, shape.longitude, m_natural.width(),
                                              m_natural.height()));
    } else {
        m_grid.Remove(id);
    }
    if ((shape.range > 0.0 && shape.coverage) || shape.track) {
        m_wide.insert(id);
    } else {
        m_wide.erase(id);
    }
    if (shape.range > 0.0) {
        m_withRange.insert(id);
    } else {
        m_withRange.erase(id);
    }
}

QRegion StationLayer::Added(int32_t id, QSize displayed) {
    Station* station = id > 0 ? m_stations.FindById(id) : nullptr;
    if (station == nullptr) {
        return {};
    }
    Entry& entry = m_entries[id];
    entry.station = station;
    entry.order = m_nextOrder++;
    entry.label = DecodeAirText(station->Call());
    entry.labelGeneration = 0;
    m_longestLabel = std::max(m_longestLabel, static_cast<int>(entry.label.size()));
    entry.shape = ShapeOf(*station);
    Place(id, entry);
    return AreaOf(entry.shape, entry, displayed);
}

QRegion StationLayer::Updated(int32_t id, QSize displayed) {
    Entry* entry = Find(id);
    if (entry == nullptr) {
        return Added(id, displayed);
    }
    QRegion changed(AreaOf(entry->shape, *entry, displayed));
    entry->shape = ShapeOf(*entry->station);
    Place(id, *entry);
    return changed.united(AreaOf(entry->shape, *entry, displayed));
}

QRegion StationLayer::Removed(int32_t id, QSize displayed) {
    Entry* entry = Find(id);
    if (entry == nullptr) {
        return {};
    }
    const QRegion area(AreaOf(entry->shape, *entry, displayed));
    m_grid.Remove(id);
    m_wide.erase(id);
    m_withRange.erase(id);
    if (const auto picture = m_labelPictures.find(id); picture != m_labelPictures.end()) {
        m_labelBytes -= picture->second.image.sizeInBytes();
        m_labelPictures.erase(picture);
    }
    m_tracks.erase(id);
    m_entries.erase(id);
    return area;
}

void StationLayer::MovedToTop(int32_t id) {
    if (Entry* entry = Find(id)) {
        entry->order = m_nextOrder++;
    }
}

void StationLayer::Cleared() {
    m_entries.clear();
    m_grid.Clear();
    m_wide.clear();
    m_withRange.clear();
    m_labelPictures.clear();
    m_labelBytes = 0;
    m_tracks.clear();
    m_longestLabel = 0;
}

void StationLayer::Rebuild() {
    Cleared();
    for (const Station& station : m_stations) {
        Added(station.Id(), {});
    }
}

void StationLayer::RefreshFlags() {
    for (auto& [id, entry] : m_entries) {
        const bool track = entry.station->showTrack != 0;
        const bool coverage = entry.station->showCoverage != 0;
        if (track != entry.shape.track || coverage != entry.shape.coverage) {
            entry.shape.track = track;
            entry.shape.coverage = coverage;
            Place(id, entry);
        }
    }
}

bool StationLayer::ShapeDrawn(const Shape& shape) const {
    return m_overlay.Contains(shape.latitude, shape.longitude) &&
           (m_filter == kAllTypes || m_filter == shape.type);
}

bool StationLayer::IsDrawn(const Station& station) const {
    return m_overlay.Contains(station.latitude, station.longitude) &&
           (m_filter == kAllTypes || m_filter == station.type);
}

QSize StationLayer::LabelSize(Entry& entry) {
    if (entry.labelGeneration != m_labelGeneration) {
        entry.labelSize = QSize(m_metrics.horizontalAdvance(entry.label), m_metrics.height());
        entry.labelGeneration = m_labelGeneration;
    }
    return entry.labelSize;
}

StationLayer::Geometry StationLayer::GeometryOf(const Shape& shape, Entry& entry, QSize displayed) {
    Geometry geometry;
    const PixelPoint pixel = m_overlay.GeoToPixel(shape.latitude, shape.longitude,
                                                  displayed.width(), displayed.height());
    const int x = pixel.x;
    const int y = pixel.y;
    geometry.position = QPoint(x, y);
    if (m_style.labelType == LabelStyle::kIconOnly) {
        geometry.rect =
            QRect(QPoint(x - kHalfIcon, y - kHalfIcon), QPoint(x + kHalfIcon, y + kHalfIcon));
        return geometry;
    }
    const QSize text = LabelSize(entry);
    const int left = x - kHalfIcon + (m_style.labelType == LabelStyle::kAboveRight ? 16 : 18);
    const int top = m_style.labelType == LabelStyle::kBesideRight ? y - kHalfIcon
                                                                  : y - kHalfIcon - text.height();
    geometry.labelBox = QRect(left - 2, top - 2, text.width() + 4, text.height() + 4);
    geometry.rect = QRect(QPoint(x - kHalfIcon, geometry.labelBox.top()),
                          QPoint(geometry.labelBox.right() + 1, y + kHalfIcon));
    return geometry;
}

bool StationLayer::CoverageShown(const Shape& shape) const {
    return shape.range > 0.0 && (m_style.drawAllCoverage || shape.coverage);
}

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
    const int r = pixels >= kMaximumRadius ? kMaximumRadius : static_cast<int>(pixels);
    if (r <= 0) {
        return {};
    }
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
        area |=
            QRect(QPoint(0, 0), displayed).adjusted(-kTrackDot, -kTrackDot, kTrackDot, kTrackDot);
    }
    return area;
}

void StationLayer::QueryNear(const QRect& area, QSize displayed, std::vector<int32_t>& ids) const {
    if (m_natural.isEmpty() || displayed.isEmpty() || area.isEmpty()) {
        return;
    }
    // How far a station reaches from its pixel: the icon and course line all round, the
    // label to the right and (above the icon) upwards. The label width is bounded by the
    // widest character of the font times the longest name, so nothing is measured here.
    int right = kReach;
    int up = kReach;
    if (m_style.labelType != LabelStyle::kIconOnly) {
        right = std::max(right, 13 + m_metrics.maxWidth() * m_longestLabel);
        if (m_style.labelType == LabelStyle::kAboveRight) {
            up = std::max(up, kHalfIcon + m_metrics.height() + 3);
        }
    }
    const double sx = static_cast<double>(m_natural.width()) / displayed.width();
    const double sy = static_cast<double>(m_natural.height()) / displayed.height();
    const auto toNatural = [](double value, double scale) {
        const double scaled = std::clamp(value * scale, -1e9, 1e9);
        return static_cast<int>(scaled);
    };
    m_grid.Query(toNatural(area.left() - right, sx) - 2, toNatural(area.top() - kReach, sy) - 2,
                 toNatural(area.right() + kReach + 1.0, sx) + 2,
                 toNatural(area.bottom() + up + 1.0, sy) + 2, ids);
}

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

std::vector<int32_t> StationLayer::StationsAt(QPoint point, QSize displayed) {
    m_queryIds.clear();
    QueryNear(QRect(point, QSize(1, 1)), displayed, m_queryIds);
    std::vector<std::pair<uint64_t, int32_t>> hits;
    for (const int32_t id : m_queryIds) {
        Entry* entry = Find(id);
        if (entry == nullptr || !IsDrawn(*entry->station)) {
            continue;
        }
        if (GeometryOf(ShapeOf(*entry->station), *entry, displayed).rect.contains(point)) {
            hits.emplace_back(entry->order, id);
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

void StationLayer::Paint(QPainter& painter, const QRect& exposed, QSize displayed,
                         const std::filesystem::path& trackFolder) {
    m_lastCandidates = 0;
    m_lastDrawn = 0;
    if (displayed.isEmpty() || exposed.isEmpty()) {
        return;
    }
    ++m_paintStamp;
    m_queryIds.clear();
    m_candidates.clear();
    QueryNear(exposed, displayed, m_queryIds);
    const auto consider = [this](int32_t id) {
        Entry* entry = Find(id);
        if (entry != nullptr && entry->paintStamp != m_paintStamp) {
            entry->paintStamp = m_paintStamp;
            m_candidates.emplace_back(entry->order, entry);
        }
    };
    for (const int32_t id : m_queryIds) {
        consider(id);
    }
    for (const int32_t id : m_wide) {
        consider(id);
    }
    if (m_style.drawAllCoverage) {
        for (const int32_t id : m_withRange) {
            consider(id);
        }
    }
    std::sort(m_candidates.begin(), m_candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    m_lastCandidates = m_candidates.size();
    painter.save();
    for (const auto& candidate : m_candidates) {
        DrawStation(painter, *candidate.second, displayed, exposed, trackFolder);
    }
    painter.restore();
    if (m_labelBytes > kLabelCacheBytes) {
        TrimLabelPictures();
    }
}

void StationLayer::DrawStation(QPainter& painter, Entry& entry, QSize displayed,
                               const QRect& exposed, const std::filesystem::path& trackFolder) {
    const Station& station = *entry.station;
    if (!IsDrawn(station)) {
        return;
    }
    const Shape shape = ShapeOf(station);
    const Geometry geometry = GeometryOf(shape, entry, displayed);
    const bool wide = m_style.labelType != LabelStyle::kIconOnly &&
                      (CoverageShown(shape) || shape.track || shape.moving);
    if (!geometry.rect.intersects(exposed) &&
        (!wide || !AreaOf(shape, entry, displayed).intersects(exposed))) {
        return;
    }
    ++m_lastDrawn;
    const QPoint at = geometry.position;
    if (painter.transform().type() > QTransform::TxTranslate) {
        // Printing: drawn from the symbol's description, sharp at any scale.
        SymbolArt::Paint(
            painter, QRectF(at.x() - kHalfIcon, at.y() - kHalfIcon, 2 * kHalfIcon, 2 * kHalfIcon),
            station.symbolTable, station.symbolCode);
    } else {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        painter.drawPixmap(
            at.x() - kHalfIcon, at.y() - kHalfIcon,
            SymbolArt::IconWithOverlay(station.symbolTable, station.symbolCode, ratio));
    }
    if (m_style.labelType == LabelStyle::kIconOnly) {
        return;
    }
    DrawLabel(painter, station.Id(), entry, geometry.labelBox);

    if (CoverageShown(shape)) {
        const QRect circle = CoverageBox(at, shape.range, shape.directivity, displayed);
        if (!circle.isEmpty()) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(QBrush(QColor(200, 200, 200), Qt::CrossPattern));
            painter.drawEllipse(circle);
            painter.setPen(QPen(Qt::black, 2));
            painter.drawLine(at, QPoint(circle.left(), circle.center().y()));
        }
    }
    if (shape.moving) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(at, CourseEnd(at, shape.course));
    }
    if (shape.track) {
        DrawTrack(painter, station.Id(), station, displayed, trackFolder);
    }
}

void StationLayer::DrawLabel(QPainter& painter, int32_t id, Entry& entry, const QRect& box) {
    if (painter.transform().type() > QTransform::TxTranslate) {
        painter.save();
        PaintLabelBox(painter, box, entry.label, m_style);
        painter.restore();
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const auto found = m_labelPictures.find(id);
    if (found != m_labelPictures.end() && found->second.generation == m_labelGeneration &&
        found->second.image.devicePixelRatio() == ratio &&
        found->second.image.size() == box.size() * ratio) {
        found->second.lastUsed = m_paintStamp;
        painter.drawImage(box.topLeft(), found->second.image);
        return;
    }
    if (found != m_labelPictures.end()) {
        m_labelBytes -= found->second.image.sizeInBytes();
        m_labelPictures.erase(found);
    }
    const QSize pixels = box.size() * ratio;
    const qsizetype bytes = static_cast<qsizetype>(pixels.width()) * pixels.height() * 4;
    if (m_labelBytes + bytes > kLabelCacheBytes || pixels.isEmpty()) {
        // The cache is full of labels of this very paint: draw this one straight.
        painter.save();
        PaintLabelBox(painter, box, entry.label, m_style);
        painter.restore();
        return;
    }
    LabelPicture picture;
    picture.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.image.setDevicePixelRatio(ratio);
    picture.image.fill(Qt::transparent);
    {
        QPainter label(&picture.image);
        PaintLabelBox(label, QRect(QPoint(0, 0), box.size()), entry.label, m_style);
    }
    picture.generation = m_labelGeneration;
    picture.lastUsed = m_paintStamp;
    painter.drawImage(box.topLeft(), picture.image);
    m_labelBytes += picture.image.sizeInBytes();
    m_labelPictures.emplace(id, std::move(picture));
}

void StationLayer::TrimLabelPictures() {
    // Keep the labels of the last paint; the others are drawn again when they are needed.
    for (auto it = m_labelPictures.begin(); it != m_labelPictures.end();) {
        if (it->second.lastUsed != m_paintStamp) {
            m_labelBytes -= it->second.image.sizeInBytes();
            it = m_labelPictures.erase(it);
        } else {
            ++it;
        }
    }
}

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
