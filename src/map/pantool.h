#pragma once

#include <QPoint>

namespace vuzeve {

class CVuzeveView;

// Drags the map with the left button: the scroll position moves against the mouse, never
// below 0 and never past the picture. Points are in the view's client coordinates.
class PanTool {
public:
    explicit PanTool(CVuzeveView& view) : m_view(view) {}

    void ButtonDown(QPoint point);
    void MouseMove(QPoint point);
    void ButtonUp(QPoint point);
    bool IsActive() const { return m_active; }

private:
    CVuzeveView& m_view;
    bool m_active = false;
    QPoint m_last;
};

}  // namespace vuzeve
