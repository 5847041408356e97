#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace vuzeve {

// A small window that floats over the map without taking the focus: the first-time balloon
// (a title with the information icon over a station's summary) and the distance tool's tip.
// Texts may end their lines with "\r\n".
class TipWindow : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMaximumWidth = 400;

    explicit TipWindow(QWidget* parent = nullptr);

    // An empty title hides the title line and its icon.
    void SetTitle(const QString& title);
    void SetText(const QString& text);
    QString Title() const { return m_titleText; }
    QString Text() const { return m_bodyText; }
    // Shows the window with its top-left corner at `globalPoint`, kept on the screen.
    void ShowAt(const QPoint& globalPoint);

private:
    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_body;
    QString m_titleText;
    QString m_bodyText;
};

}  // namespace vuzeve
