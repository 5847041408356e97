/*
 * Decodes a map picture into one QImage and draws it at the size held by its MapZoom. Load resets
 * the zoom to the new natural size only after a successful read, so a failed load leaves the
 * earlier picture and zoom in place. Render maps just the exposed rectangle from displayed
 * coordinates back to natural ones and draws that.
 */
#include "map/mappicture.h"

#include <unistd.h>

#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <limits>

#include "base/logging.h"

namespace vuzeve {

namespace {

// Qt refuses to decode pictures above 128 MB by default, and scanned charts are often larger
// (5800 x 5800 pixels are 128.3 MB). Half the machine's memory leaves room for the rest.
void RaiseAllocationLimit() {
    // The static lambda runs once per process, so later loads neither recompute nor change the
    // limit.
    static const bool raised = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pages > 0 && pageSize > 0) {
            // Half the physical memory in megabytes, the unit that QImageReader's allocation limit
            // uses.
            const qint64 halfMegabytes = static_cast<qint64>(pages) * pageSize / 2 / (1024 * 1024);
            // The clamp never lowers Qt's current limit and keeps the value within int.
            const qint64 limit = std::clamp<qint64>(halfMegabytes, QImageReader::allocationLimit(),
                                                    std::numeric_limits<int>::max());
            QImageReader::setAllocationLimit(static_cast<int>(limit));
        }
        return true;
    }();
    Q_UNUSED(raised);
}

}  // namespace

bool MapPicture::Load(const QString& path, QString* error) {
    RaiseAllocationLimit();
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
    // Each newly loaded picture starts at 100 %.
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
    // Exposed parts beyond the displayed picture, such as the margin around a small picture in a
    // large window, are dropped.
    const QRect target = exposed.intersected(QRect(QPoint(0, 0), displayed));
    if (target.isEmpty()) {
        return;
    }
    // At natural size the exposed part is copied pixel for pixel, without scaling.
    if (displayed == m_image.size()) {
        painter.drawImage(target.topLeft(), m_image, target);
        return;
    }
    // The ratio of natural to displayed size maps the target back to its source region; a picture
    // shown at half size has sx = 2.
    const double sx = static_cast<double>(m_image.width()) / displayed.width();
    const double sy = static_cast<double>(m_image.height()) / displayed.height();
    const QRectF source(target.x() * sx, target.y() * sy, target.width() * sx,
                        target.height() * sy);
    painter.save();
    // Smoothing is turned on only when shrinking, so enlarged maps keep hard pixel edges; save and
    // restore leave the caller's painter settings unchanged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, displayed.width() < m_image.width());
    painter.drawImage(QRectF(target), m_image, source);
    painter.restore();
}

}  // namespace vuzeve
