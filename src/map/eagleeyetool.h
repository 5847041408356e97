#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

namespace vuzeve {

class CVuzeveView;

// A round magnifier under the mouse while the left button is down: the 40 x 40 pixels
// around the mouse shown three times as large in a circle of 120 pixels, with cross hairs.
// Points are in the view's client coordinates.
class EagleEyeTool {
public:
    static constexpr int kSource = 40;
    static constexpr int kLens = 120;

    explicit EagleEyeTool(CVuzeveView& view) : m_view(view) {}

    void ButtonDown(QPoint point);
    void MouseMove(QPoint point);
    void ButtonUp(QPoint point);
    bool IsActive() const { return m_active; }
    // The lens centre while the tool is active.
    std::optional<QPoint> Lens() const;
    // The pixels a lens at `centre` covers, with its outline.
    static QRect LensRect(QPoint centre);

private:
    CVuzeveView& m_view;
    bool m_active = false;
    QPoint m_centre;
};

}  // namespace vuzeve
