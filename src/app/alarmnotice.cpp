/*
 * Builds the single non-blocking alarm bar: a warning icon, the message, a "Show on Map" button
 * and a close button. Notify() fills in the station and text and shows the bar. Either button
 * hides it, and only "Show on Map" emits ShowOnMap, with the station of the last notice.
 */
#include "app/alarmnotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace vuzeve {

AlarmNotice::AlarmNotice(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("alarmNotice"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // A fixed pale yellow background with black text, whatever the desktop colours are.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 240, 180));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("alarmText"));
    m_text->setTextFormat(Qt::PlainText);  // a call is no markup
    m_showButton = new QPushButton(tr("Show on Map"), this);
    m_showButton->setObjectName(QStringLiteral("alarmShowOnMap"));
    // Enter typed into the view below must not press it.
    m_showButton->setAutoDefault(false);
    // Reached by Tab only, so clicking the button does not pull focus from the view.
    m_showButton->setFocusPolicy(Qt::TabFocus);
    m_closeButton = new QToolButton(this);
    m_closeButton->setObjectName(QStringLiteral("alarmClose"));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_closeButton->setToolTip(tr("Close"));
    layout->addWidget(icon);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_showButton);
    layout->addWidget(m_closeButton);

    connect(m_showButton, &QPushButton::clicked, this, [this] {
        // Hidden before the signal, so a handler already sees the bar closed.
        hide();
        Q_EMIT ShowOnMap(m_stationId);
    });
    // Closing only hides; the station id stays for StationId().
    connect(m_closeButton, &QToolButton::clicked, this, &QWidget::hide);
    hide();
}

void AlarmNotice::Notify(int stationId, const QString& text) {
    m_stationId = stationId;
    m_text->setText(text);
    show();
}

QString AlarmNotice::Text() const {
    return m_text->text();
}

}  // namespace vuzeve
