#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "map/mapzoom.h"

class QPainter;

namespace vuzeve {

// The decoded picture of one map view and its zoom. The natural size is the picture's size in
// pixels; every drawing and position transform uses the displayed size.
class MapPicture {
public:
    // Decodes a BMP, JPEG or GIF picture (or anything else Qt reads). On failure returns false
    // with the reason in `error` and keeps the picture held so far.
    bool Load(const QString& path, QString* error = nullptr);
    void Clear();

    bool HasPicture() const { return !m_image.isNull(); }
    const QImage& Image() const { return m_image; }
    QSize NaturalSize() const { return ToQSize(m_zoom.Natural()); }
    // (0, 0) while no picture is loaded.
    QSize DisplayedSize() const { return ToQSize(m_zoom.Displayed()); }
    const MapZoom& Zoom() const { return m_zoom; }

    void ZoomIn() { m_zoom.ZoomIn(); }
    void ZoomOut() { m_zoom.ZoomOut(); }
    void OriginalSize() { m_zoom.OriginalSize(); }
    void FitToWindow(QSize client) { m_zoom.FitToWindow({client.width(), client.height()}); }

    // Paints the part of the displayed picture that lies in `exposed`, in displayed-picture
    // coordinates (the caller has translated the painter by the scroll position). Only the
    // exposed part is scaled, so a zoomed picture repaints quickly.
    void Render(QPainter& painter, const QRect& exposed) const;

private:
    static QSize ToQSize(PixelSize size) { return {size.width, size.height}; }

    QImage m_image;
    MapZoom m_zoom;
};

}  // namespace vuzeve
