/*
 * Tracks the lens centre from button down to button up and asks the viewport to repaint only the
 * square the lens covered and the square it now covers, so the old lens is erased and the new one
 * drawn.
 */
#include "map/eagleeyetool.h"

#include "map/vuzeveview.h"

namespace vuzeve {

void EagleEyeTool::ButtonDown(QPoint point) {
    m_active = true;
    m_centre = point;
    m_view.viewport()->update(LensRect(point));
}

void EagleEyeTool::MouseMove(QPoint point) {
    if (!m_active) {
        return;
    }
    m_view.viewport()->update(LensRect(m_centre));
    m_centre = point;
    m_view.viewport()->update(LensRect(point));
}

void EagleEyeTool::ButtonUp(QPoint point) {
    Q_UNUSED(point);
    if (!m_active) {
        return;
    }
    m_active = false;
    m_view.viewport()->update(LensRect(m_centre));
}

std::optional<QPoint> EagleEyeTool::Lens() const {
    if (!m_active) {
        return std::nullopt;
    }
    return m_centre;
}

QRect EagleEyeTool::LensRect(QPoint centre) {
    // With kLens 120, half is 63, giving a 127-pixel square centred on the point: the lens plus 3
    // pixels on each side for its outline.
    const int half = kLens / 2 + 3;
    return QRect(centre.x() - half, centre.y() - half, 2 * half + 1, 2 * half + 1);
}

}  // namespace vuzeve
