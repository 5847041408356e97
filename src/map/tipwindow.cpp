/*
 * Builds a frameless tool-tip window with an information icon and a bold title on the first row
 * and a word-wrapped body below. The setters keep the texts as given for the getters, show them
 * and resize the window to fit. ShowAt resizes once more and clamps the corner into the screen's
 * available area before showing the window.
 */
#include "map/tipwindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

namespace vuzeve {

TipWindow::TipWindow(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_icon(new QLabel(this)),
      m_title(new QLabel(this)),
      m_body(new QLabel(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setHorizontalSpacing(6);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(iconSize));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setTextFormat(Qt::PlainText);
    m_body->setTextFormat(Qt::PlainText);
    m_body->setWordWrap(true);
    m_body->setMaximumWidth(kMaximumWidth);
    layout->addWidget(m_icon, 0, 0);
    layout->addWidget(m_title, 0, 1);
    layout->addWidget(m_body, 1, 0, 1, 2);
    SetTitle({});
}

void TipWindow::SetTitle(const QString& title) {
    m_titleText = title;
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    m_icon->setVisible(!title.isEmpty());
    adjustSize();
}

void TipWindow::SetText(const QString& text) {
    m_bodyText = text;
    QString shown = text;
    // Only the shown copy loses its carriage returns; Text() still returns the text as it was
    // given.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_body->setText(shown);
    adjustSize();
}

void TipWindow::ShowAt(const QPoint& globalPoint) {
    adjustSize();
    QPoint at = globalPoint;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPoint)) {
        const QRect area = screen->availableGeometry();
        // Clamps x between the area's left edge and its right edge less the width. On an area from
        // 0 to 1919, a 300-pixel window asked at 1800 goes to 1619. A window wider than the area
        // starts at the left edge, because max is applied last.
        at.setX(std::max(area.left(), std::min(at.x(), area.right() - width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - height())));
    }
    move(at);
    show();
    raise();
}

}  // namespace vuzeve
