#pragma once

#include <QLine>
#include <QPoint>
#include <QString>
#include <optional>

#include "map/mapgeometry.h"

namespace vuzeve {

class CVuzeveView;

// Measures with the left button: a rubber band from where the button went down to the mouse,
// and a tip with the great-circle distance and the azimuth from the mouse toward the start.
// Points are in the view's client coordinates; positions off the picture keep the last
// position that was on it.
class DistanceTool {
public:
    explicit DistanceTool(CVuzeveView& view) : m_view(view) {}

    void ButtonDown(QPoint point);
    void MouseMove(QPoint point);
    void ButtonUp(QPoint point);
    bool IsActive() const { return m_active; }
    // The rubber band to draw (client coordinates) while the tool is dragged.
    std::optional<QLine> Band() const;
    // The line's pixels, with room for its pen.
    static QRect BandRect(const QLine& line);

private:
    CVuzeveView& m_view;
    bool m_active = false;
    bool m_moved = false;
    QPoint m_start;
    QPoint m_end;
    GeoPoint m_startPosition;
    GeoPoint m_endPosition;
};

}  // namespace vuzeve
