/*
 * Shows a frameless, always-on-top start-up window centred on the primary screen. It paints either
 * the loaded picture or a plain panel with the program name, and in both cases the version and
 * date. A single-shot timer closes it after kShowMs, and WA_DeleteOnClose then deletes it, so the
 * creator need not keep or free it.
 */
#include "app/splashwindow.h"

#include <QGuiApplication>

#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "base/programversion.h"

namespace vuzeve {

SplashWindow::SplashWindow(const QString& picturePath)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    // An operator's own "vuzeve.sys" in the home folder wins over the program's picture.
    if (!m_picture.load(picturePath) && !m_picture.load(QString::fromLatin1(kBuiltInPicture))) {
        qDebug("Vuzeve> SplashWindow::Error Load Picture");
    }
    // Without a picture a plain panel carries the text, big enough for its place.
    resize(m_picture.isNull() ? QSize(520, 260) : m_picture.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    QTimer::singleShot(kShowMs, this, &QWidget::close);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), QColor(240, 244, 244));
        painter.setPen(QColor(0, 96, 96));
        QFont big = font();
        big.setPointSize(28);
        big.setBold(true);
        painter.setFont(big);
        painter.drawText(QRect(0, 40, width(), 80), Qt::AlignCenter, QStringLiteral("Vuzeve"));
        painter.setFont(font());
    } else {
        painter.drawImage(0, 0, m_picture);
    }
    const ProgramVersion v = ProgramVersion::Current();
    painter.setPen(QColor(0, 128, 128));
    // The version text goes into one fixed rectangle in window coordinates, drawn over the picture
    // and the plain panel alike.
    painter.drawText(QRect(QPoint(223, 203), QPoint(492, 234)), Qt::AlignCenter,
                     QStringLiteral("Version %1.%2\n%3")
                         .arg(v.major)
                         .arg(v.minor)
                         .arg(QString::fromStdString(v.DateText())));
}

}  // namespace vuzeve
