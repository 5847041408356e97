/*
 * Handles the distance tool's drag: ButtonDown starts it and shows the tip, MouseMove repaints the
 * rubber band and updates the tip, ButtonUp ends it, and Band tells the painter which line to
 * draw.
 */
#include "map/distancetool.h"

#include "map/distancetext.h"
#include "map/tipwindow.h"
#include "map/vuzeveview.h"

namespace vuzeve {

void DistanceTool::ButtonDown(QPoint point) {
    m_active = true;
    m_moved = false;
    m_start = point;
    m_end = point;
    // When the point has no geographic position, the previous start position is kept.
    if (const auto position = m_view.ClientToGeo(point)) {
        m_startPosition = *position;
    }
    m_endPosition = m_startPosition;
    TipWindow& tip = m_view.DistanceTip();
    // Start and end are the same point here, so the tip first shows a distance of 0.
    tip.SetText(QString::fromStdString(FormatDistanceTip(m_startPosition, m_startPosition)));
    tip.ShowAt(m_view.viewport()->mapToGlobal(point) + QPoint(12, 12));
    m_view.viewport()->setCursor(Qt::CrossCursor);
}

void DistanceTool::MouseMove(QPoint point) {
    if (!m_active) {
        return;
    }
    if (const auto position = m_view.ClientToGeo(point)) {
        m_endPosition = *position;
    }
    QWidget* viewport = m_view.viewport();
    if (m_moved) {
        // The old band's area is repainted before `m_end` moves, so the previous line is cleared;
        // there is none before the first move.
        viewport->update(BandRect(QLine(m_start, m_end)));
    }
    m_moved = true;
    m_end = point;
    viewport->update(BandRect(QLine(m_start, m_end)));
    // The tip stays where the button went down.
    m_view.DistanceTip().SetText(
        QString::fromStdString(FormatDistanceTip(m_endPosition, m_startPosition)));
}

void DistanceTool::ButtonUp(QPoint point) {
    if (!m_active) {
        return;
    }
    m_active = false;
    m_view.DistanceTip().hide();
    // The whole viewport is repainted only when a band was drawn and the button came up away from
    // the start.
    if (m_moved && point != m_start) {
        m_view.viewport()->update();
    }
}

std::optional<QLine> DistanceTool::Band() const {
    if (!m_active || !m_moved) {
        return std::nullopt;
    }
    return QLine(m_start, m_end);
}

QRect DistanceTool::BandRect(const QLine& line) {
    // The 3-pixel margin on every side covers the width of the drawn line beyond its end points.
    return QRect(line.p1(), line.p2()).normalized().adjusted(-3, -3, 3, 3);
}

}  // namespace vuzeve
