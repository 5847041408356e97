#include "map/mappicture.h"

#include <QImageReader>
#include <QPainter>

#include "app/logging.h"

namespace vuzeve {

bool MapPicture::Load(const QString& path, QString* error) {
    QImageReader reader(path);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        const QString why = reader.errorString();
        qCWarning(lcMap) << "cannot load map picture" << path << why;
        if (error) {
            *error = why;
        }
        return false;
    }
    // One pixel format for fast painting; GIF and 8-bit BMP pictures arrive indexed.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    }
    m_image = std::move(image);
    m_zoom.Reset({m_image.width(), m_image.height()});
    return true;
}

void MapPicture::Clear() {
    m_image = QImage();
    m_zoom = MapZoom();
}

void MapPicture::Render(QPainter& painter, const QRect& exposed) const {
    if (!HasPicture()) {
        return;
    }
    const QSize displayed = DisplayedSize();
    const QRect target = exposed.intersected(QRect(QPoint(0, 0), displayed));
    if (target.isEmpty()) {
        return;
    }
    if (displayed == m_image.size()) {
        painter.drawImage(target.topLeft(), m_image, target);
        return;
    }
    const double sx = static_cast<double>(m_image.width()) / displayed.width();
    const double sy = static_cast<double>(m_image.height()) / displayed.height();
    const QRectF source(target.x() * sx, target.y() * sy, target.width() * sx,
                        target.height() * sy);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, displayed.width() < m_image.width());
    painter.drawImage(QRectF(target), m_image, source);
    painter.restore();
}

}  // namespace vuzeve
