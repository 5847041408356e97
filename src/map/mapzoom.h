#pragma once

#include "map/mapgeometry.h"

namespace vuzeve {

// The zoom of one map picture: its natural size, its displayed size and the two zoom
// percentages (100 = natural size). Zooming moves in steps of ten percentage points, never
// below 10 %, and stops adding once a percentage has reached 500 %. Without a picture (empty
// natural size) every operation leaves the state alone.
class MapZoom {
public:
    static constexpr int kStepPercent = 10;
    static constexpr int kMinimumPercent = 10;
    static constexpr int kStopPercent = 500;

    MapZoom() = default;
    // A newly loaded picture: shown at its natural size.
    explicit MapZoom(PixelSize natural) { Reset(natural); }
    void Reset(PixelSize natural);

    PixelSize Natural() const { return m_natural; }
    PixelSize Displayed() const { return m_displayed; }
    int HorizontalPercent() const { return m_horizontalPercent; }
    int VerticalPercent() const { return m_verticalPercent; }
    bool HasPicture() const { return !m_natural.IsEmpty(); }

    // Both percentages are first taken again from the sizes, so a fitted picture zooms from
    // the size it shows at.
    void ZoomIn();
    void ZoomOut();
    void OriginalSize();
    // The largest size of the picture's shape that fits the client area (at least one pixel
    // each way). The percentages stay until the next zoom step takes them from the sizes.
    void FitToWindow(PixelSize client);

private:
    void Step(int delta);

    PixelSize m_natural;
    PixelSize m_displayed;
    int m_horizontalPercent = 100;
    int m_verticalPercent = 100;
};

// Where a drag of the pan tool from `last` to `now` scrolls a view showing `content` through a
// `viewport`: the scroll position moves against the mouse, each axis kept within 0 and the
// content's overhang, so the map follows the mouse and never scrolls to a negative position.
PixelPoint PanScrollPosition(PixelPoint scroll, PixelPoint last, PixelPoint now, PixelSize content,
                             PixelSize viewport);

}  // namespace vuzeve
