/*
 * Turns mouse drags into scrolling of the view. ButtonDown records the start point and shows a
 * closed hand. Each MouseMove scrolls by the motion since the previous point, and ButtonUp ends
 * the drag.
 */
#include "map/pantool.h"

#include "map/mapzoom.h"
#include "map/vuzeveview.h"

namespace vuzeve {

void PanTool::ButtonDown(QPoint point) {
    m_last = point;
    m_active = true;
    m_view.viewport()->setCursor(Qt::ClosedHandCursor);
}

void PanTool::MouseMove(QPoint point) {
    // Moves without a pressed button, or in a view that cannot scroll, do nothing.
    if (!m_active || !m_view.HasScrollBars()) {
        return;
    }
    m_view.HideBalloon();
    const QPoint scroll = m_view.ScrollPosition();
    const QSize content = m_view.DisplayedSize();
    const QSize viewport = m_view.viewport()->size();
    const PixelPoint target = PanScrollPosition(
        {scroll.x(), scroll.y()}, {m_last.x(), m_last.y()}, {point.x(), point.y()},
        {content.width(), content.height()}, {viewport.width(), viewport.height()});
    // The last point is updated on every move, so each scroll covers only the latest motion.
    m_last = point;
    m_view.ScrollTo(QPoint(target.x, target.y));
}

void PanTool::ButtonUp(QPoint point) {
    Q_UNUSED(point);
    m_active = false;
    m_view.UpdateCursor();
}

}  // namespace vuzeve
