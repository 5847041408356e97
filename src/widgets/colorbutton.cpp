/*
 * A push button whose icon is a swatch of its colour. Clicking it opens the colour dialog; a
 * colour chosen there replaces the swatch and is announced with ColorChosen.
 */
#include "widgets/colorbutton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include "widgets/colorref.h"

namespace vuzeve {

ColorButton::ColorButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    connect(this, &QPushButton::clicked, this, &ColorButton::Choose);
    SetColorRef(0);
}

void ColorButton::SetColorRef(int32_t value) {
    // Only the low 24 bits are kept, so a set high byte never reaches the stored value.
    m_colorRef = value & 0x00FFFFFF;
    QPixmap swatch(24, 14);
    swatch.fill(FromColorRef(m_colorRef));
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::WindowText));
    // Shrinking the rectangle by one pixel keeps the outline's right and bottom edges inside the
    // 24×14 pixmap.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
}

void ColorButton::Choose() {
    const QColor chosen = QColorDialog::getColor(FromColorRef(m_colorRef), this, text());
    // A cancelled dialog returns an invalid colour, and then nothing changes and no signal is
    // sent.
    if (chosen.isValid()) {
        SetColorRef(ToColorRef(chosen));
        Q_EMIT ColorChosen(m_colorRef);
    }
}

}  // namespace vuzeve
