#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "aprs/trackfile.h"
#include "map/coveragemask.h"
#include "map/labelstyle.h"
#include "map/mapoverlay.h"
#include "map/stationgrid.h"

class QPainter;

namespace vuzeve {

class Station;
class StationDatabase;

// The stations of one map view: where each lies on the picture, how large its label is, and
// how it is drawn (icon, label, coverage circle, course line, track), in the database's order
// so the last station is on top.
//
// The layer follows the database's notifications and keeps the stations in a grid of the
// picture's natural pixels, so painting an area and hit-testing a point look only at the
// stations near it. Label sizes and label pictures are cached per station until the label
// style changes. Rectangles are in displayed-picture pixels (the zoom's displayed size).
class StationLayer {
public:
    // All categories, or one station type.
    static constexpr int kAllTypes = -1;
    // Label pictures kept for repainting, at most this many bytes.
    static constexpr qsizetype kLabelCacheBytes = 64 * 1024 * 1024;

    explicit StationLayer(StationDatabase& stations);

    // A new map: every station is placed again.
    void SetMap(const MapOverlay& overlay, QSize natural);
    const MapOverlay& Overlay() const { return m_overlay; }
    // The style labels are measured and drawn with; returns whether the labels changed.
    bool SetStyle(const LabelStyle& style);
    const LabelStyle& Style() const { return m_style; }
    void SetFilter(int filter) { m_filter = filter; }
    // Whether stations hidden under the labels above them are left out (on by default; the
    // picture is the same either way).
    void SetSkipHidden(bool skip) { m_skipHidden = skip; }
    int Filter() const { return m_filter; }

    // Database notifications. Added, Updated and Removed return the area that changed on a
    // picture shown at `displayed` (the station's old and new area), to be repainted.
    QRegion Added(int32_t id, QSize displayed);
    QRegion Updated(int32_t id, QSize displayed);
    QRegion Removed(int32_t id, QSize displayed);
    void MovedToTop(int32_t id);
    void Cleared();
    // Walks the whole database again (a view made after stations arrived, a lost order).
    void Rebuild();
    // Takes up track and coverage switches changed without a notification (by another view).
    void RefreshFlags();
    // Frees the cached label pictures (a view that is not shown); they are drawn again when
    // needed.
    void ReleasePictures();

    // Whether a station is drawn on this map with the current filter.
    bool IsDrawn(const Station& station) const;
    // The station's rectangle: from the icon's left edge to the label's right edge, from the
    // label's top to the icon's bottom (edges belong to it). Nothing when it is not drawn.
    std::optional<QRect> StationRect(int32_t id, QSize displayed);
    // Everything the station paints (rectangle, course line, coverage circle; a track makes
    // it the whole picture). Empty when it is not drawn.
    QRect StationArea(int32_t id, QSize displayed);
    // The drawn stations whose rectangle contains the point, in database order.
    std::vector<int32_t> StationsAt(QPoint point, QSize displayed);

    // Paints the stations that reach into `exposed` (displayed-picture pixels; the painter
    // is set up for them). Track files are read from `trackFolder`.
    void Paint(QPainter& painter, const QRect& exposed, QSize displayed,
               const std::filesystem::path& trackFolder);

    size_t IndexedCount() const { return m_slotOf.size(); }
    size_t GridCount() const { return m_grid.Count(); }
    // How many stations the last Paint looked at, how many it drew, and how many it left out
    // as hidden under the labels of stations above them.
    size_t LastPaintCandidates() const { return m_lastCandidates; }
    size_t LastPaintDrawn() const { return m_lastDrawn; }
    size_t LastPaintHidden() const { return m_lastHidden; }

private:
    // What a station looked like when it was last placed: its painted area follows from it.
    struct Shape {
        double latitude = 0.0;
        double longitude = 0.0;
        int32_t symbolTable = 0;
        int32_t symbolCode = 0;
        int32_t type = 0;
        int32_t course = 0;
        bool moving = false;
        double range = 0.0;
        int32_t directivity = 0;
        bool coverage = false;  // its own coverage flag
        bool track = false;
    };
    struct Entry {
        const Station* station = nullptr;
        int32_t id = 0;
        uint64_t order = 0;
        Shape shape;
        QString label;
        QSize labelSize;
        uint32_t labelGeneration = 0;  // labelSize is valid when it is the current one
        uint32_t paintStamp = 0;
        // The label drawn once, repainted from here while the style stays.
        QImage picture;
        QSize pictureSize;  // in device pixels
        qreal pictureRatio = 0.0;
        uint32_t pictureGeneration = 0;
        uint32_t pictureUsed = 0;  // paint stamp
    };
    struct Geometry {
        QPoint position;  // the station's pixel
        QRect rect;       // the station rectangle
        QRect labelBox;   // empty in the icon-only orientation
    };
    // A station about to be painted.
    struct Item {
        Entry* entry = nullptr;
        Geometry geometry;
        QRect area;         // what it paints, as far as it can be hidden
        QRect visible;      // the part of the area not under the boxes of stations above
        bool wide = false;  // a circle or a track: never hidden
        bool hidden = false;
    };
    struct TrackCache {
        qint64 size = -1;
        qint64 modified = 0;
        std::vector<TrackPoint> points;
    };

    Entry* Find(int32_t id);
    void Measure(Entry& entry);
    static Shape ShapeOf(const Station& station);
    // Grid and wide sets hold slots, the entries' places in m_slots.
    void Place(uint32_t slot, Entry& entry);
    bool ShapeDrawn(const Shape& shape) const;
    QSize LabelSize(Entry& entry);
    Geometry GeometryOf(const Shape& shape, Entry& entry, QSize displayed);
    QRect AreaOf(const Shape& shape, Entry& entry, QSize displayed);
    QRect CoverageBox(QPoint position, double range, int directivity, QSize displayed) const;
    bool CoverageShown(const Shape& shape) const;
    void QueryNear(const QRect& area, QSize displayed, std::vector<int32_t>& ids) const;
    void HideCovered(const QRect& exposed);
    void DrawStation(QPainter& painter, const Item& item, QSize displayed,
                     const std::filesystem::path& trackFolder);
    void DrawLabel(QPainter& painter, Entry& entry, const QRect& box, const QRect& visible);
    void DrawPicture(QPainter& painter, const QImage& picture, const QRect& box,
                     const QRect& visible) const;
    void DropPicture(Entry& entry);
    void DrawTrack(QPainter& painter, int32_t id, const Station& station, QSize displayed,
                   const std::filesystem::path& trackFolder);
    const std::vector<TrackPoint>& TrackOf(int32_t id, const std::filesystem::path& file);
    void TrimLabelPictures();

    StationDatabase& m_stations;
    MapOverlay m_overlay;
    QSize m_natural;
    StationGrid m_grid;
    LabelStyle m_style;
    QFontMetrics m_metrics;
    int m_filter = kAllTypes;
    uint64_t m_nextOrder = 1;
    uint32_t m_labelGeneration = 1;
    uint32_t m_paintStamp = 0;
    // The largest label measured with the current style: how far labels reach.
    int m_widestLabel = 0;
    int m_labelHeight = 0;
    // Entries live in one array, reused through a free list, so a repaint walks memory that
    // lies together.
    std::vector<Entry> m_slots;
    std::vector<uint32_t> m_freeSlots;
    std::unordered_map<int32_t, uint32_t> m_slotOf;
    // Stations whose area is not bounded by the label: their own coverage circle or a track
    // is on; and every station with a coverage range, for when all circles are drawn.
    std::unordered_set<uint32_t> m_wide;
    std::unordered_set<uint32_t> m_withRange;
    qsizetype m_labelBytes = 0;
    std::unordered_map<int32_t, TrackCache> m_tracks;
    std::vector<int32_t> m_queryIds;
    std::vector<std::pair<uint64_t, uint32_t>> m_candidates;
    std::vector<Item> m_items;
    CoverageMask m_coverage;
    size_t m_lastCandidates = 0;
    size_t m_lastDrawn = 0;
    size_t m_lastHidden = 0;
    qreal m_paintRatio = 1.0;
    bool m_skipHidden = true;  // device pixels per pixel of the paint under way
};

}  // namespace vuzeve
