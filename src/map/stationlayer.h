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
#include "map/labellayout.h"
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
//
// Names never overlap one another or an icon: before a repaint the names of the stations in
// and around the view are laid out (LayOut), the station heard last taking its place first;
// a name without room is left out until the zoom makes room. A new view area, zoom, style or
// filter lays out every name there; between those, only the stations that frames changed are
// placed again among the names kept around them (older names give way, newer ones hold), so
// a busy feed costs a few neighbours per frame, not a whole layout per repaint. Between
// repaints a station keeps the place its name had at the last layout.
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
    void SetFilter(int filter);
    int Filter() const { return m_filter; }

    // Database notifications. Added, Updated and Removed return the area that changed on a
    // picture shown at `displayed` (the station's old and new area), to be repainted. A
    // station added or updated by a frame counts as heard now (`heard`), which gives its name
    // the first choice of place.
    QRegion Added(int32_t id, QSize displayed);
    QRegion Updated(int32_t id, QSize displayed, bool heard = true);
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

    // Lays the names out for a view showing `visible` that is about to paint `exposed`
    // (displayed-picture pixels), unless the last layout still holds for them. Returns where
    // names moved, came or went: what was painted there before is out of date.
    QRegion LayOut(const QRect& visible, const QRect& exposed, QSize displayed);
    // Paints the stations that reach into `exposed` (displayed-picture pixels; the painter
    // is set up for them) with their names as last laid out. Track files are read from
    // `trackFolder`.
    void Paint(QPainter& painter, const QRect& exposed, QSize displayed,
               const std::filesystem::path& trackFolder);
    // The station's pixel on the picture shown at `displayed`; nothing when it is not drawn.
    std::optional<QPoint> StationPosition(int32_t id, QSize displayed);
    // The stations named at the last layout with their name's box (tests).
    std::vector<std::pair<int32_t, QRect>> LabelBoxes() const;

    size_t IndexedCount() const { return m_slotOf.size(); }
    size_t GridCount() const { return m_grid.Count(); }
    // How many stations the last Paint looked at and how many it drew; how many stations
    // the last layout looked at and how many of them got their name.
    size_t LastPaintCandidates() const { return m_lastCandidates; }
    size_t LastPaintDrawn() const { return m_lastDrawn; }
    size_t LastLayoutStations() const { return m_lastLaidOut; }
    size_t LastLayoutNamed() const { return m_lastNamed; }
    // How many whole layouts were made, and how many names the repairs since the last one
    // placed again (tests: a repaint with nothing changed does neither).
    uint32_t LayoutCount() const { return m_layoutStamp; }
    size_t RepairedCount() const { return m_repaired; }
    // More changed stations than this are laid out with all the others.
    static constexpr size_t kRepairLimit = 256;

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
        uint64_t heard = 0;       // the later, the earlier its name takes its place
        bool dirty = false;       // changed since the last layout
        uint32_t queueStamp = 0;  // waiting in the repair under way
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
    // What laying out names reads of every station it looks at, kept by slot apart from the
    // entries: placing one name looks at every station around it, and in a crowded area
    // most of them have no name and an icon out of the way.
    struct Spot {
        PixelPoint at;       // the station's pixel on the picture shown at m_spotSize
        bool drawn = false;  // drawn on this map with the current filter
        uint32_t layoutStamp = 0;
        // The name's box at the last layout that looked at the station (stamp).
        QRect labelBox;
    };
    struct Geometry {
        QPoint position;  // the station's pixel
        QRect rect;       // the station rectangle: the icon and its name's box
        QRect labelBox;   // empty when the name is not shown
    };
    // A station about to be painted.
    struct Item {
        Entry* entry = nullptr;
        Geometry geometry;
    };
    struct TrackCache {
        qint64 size = -1;
        qint64 modified = 0;
        std::vector<TrackPoint> points;
    };

    Entry* Find(int32_t id);
    Spot& SpotOf(const Entry& entry) {
        return m_spots[static_cast<size_t>(&entry - m_slots.data())];
    }
    // Makes the spots' pixels those of the picture shown at `displayed`.
    void PlaceSpots(QSize displayed);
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
    // How far a station's icon, course line and name reach from its pixel, each way.
    QSize Reach() const;
    void InvalidateLayout() { m_layoutValid = false; }
    void MarkChanged(uint32_t slot);
    // A whole layout of `area`, and the repair of the changed stations; both return where
    // names moved, came or went.
    QRegion LayOutAll(const QRect& area, QSize displayed);
    QRegion Repair(QSize displayed);
    void DrawStation(QPainter& painter, const Item& item, QSize displayed,
                     const std::filesystem::path& trackFolder);
    void DrawLabel(QPainter& painter, Entry& entry, const QRect& box);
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
    uint64_t m_nextHeard = 1;
    uint32_t m_labelGeneration = 1;
    uint32_t m_paintStamp = 0;
    // The largest label measured with the current style: how far labels reach.
    int m_widestLabel = 0;
    int m_labelHeight = 0;
    // Entries live in one array, reused through a free list, so a repaint walks memory that
    // lies together.
    std::vector<Entry> m_slots;
    std::vector<Spot> m_spots;  // by slot, as m_slots
    QSize m_spotSize;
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
    // The last layout: where it was made, for which size, whether it still holds, and the
    // stations it looked at (slots).
    LabelLayout m_labelLayout;
    QRect m_layoutArea;
    QSize m_layoutDisplayed;
    bool m_layoutValid = false;
    uint32_t m_layoutStamp = 0;
    std::vector<uint32_t> m_layoutSlots;
    std::vector<uint32_t> m_changed;
    uint32_t m_queueStamp = 0;
    size_t m_repaired = 0;
    std::vector<uint32_t> m_previousLayoutSlots;
    std::vector<std::pair<uint64_t, uint32_t>> m_byHeard;
    std::vector<LabelLayout::Item> m_layoutItems;
    // The repair's working lists, kept so that their room is not made again for every repair.
    std::vector<std::pair<uint64_t, uint32_t>> m_repairQueue;
    std::vector<int32_t> m_near;
    std::vector<LabelNeighbour> m_neighbours;
    std::vector<uint32_t> m_neighbourSlots;
    std::vector<size_t> m_displaced;
    size_t m_lastCandidates = 0;
    size_t m_lastDrawn = 0;
    size_t m_lastLaidOut = 0;
    size_t m_lastNamed = 0;
    qreal m_paintRatio = 1.0;  // device pixels per pixel of the paint under way
};

}  // namespace vuzeve
