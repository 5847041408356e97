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

// The point of a view that a zoom step keeps in place: the middle of what the view shows of
// the picture (a picture smaller than the view is shown from its top-left corner).
PixelPoint ZoomCentre(PixelSize displayed, PixelSize viewport);

// Keeps a place of the picture under a point of the view while its displayed size changes
// (the middle of the view for Zoom In and Zoom Out, the mouse for the wheel). The place is
// remembered from step to step, so a run of steps neither drifts by the rounding of each
// scroll position nor loses the place while the picture's edge holds the view: zooming out
// and in again comes back to it. Scrolling by other means, or another point, starts anew.
class ZoomPlace {
public:
    // The scroll position after the displayed size changed from `before` to `after`: the
    // place under `from` (a point of the viewport) before the step goes under `to`, as far
    // as the scroll range allows. A point off the picture holds the picture's nearest edge.
    PixelPoint Step(PixelPoint scroll, PixelPoint from, PixelPoint to, PixelSize before,
                    PixelSize after, PixelSize viewport);
    void Forget() { m_known = false; }

private:
    bool m_known = false;
    PixelPoint m_scroll;  // where the last step scrolled to
    PixelPoint m_to;      // and the point it put the place under
    double m_x = 0.0;     // the place, as fractions of the displayed size
    double m_y = 0.0;
};

// One step without a remembered place: the picture point under `anchor` stays under it.
PixelPoint ZoomScrollPosition(PixelPoint scroll, PixelPoint anchor, PixelSize before,
                              PixelSize after, PixelSize viewport);

}  // namespace vuzeve
