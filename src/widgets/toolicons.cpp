/*
 * Supplies the tool-bar pictures: MakeToolIcon asks the desktop theme for an icon by name and
 * otherwise falls back to DrawnToolIcon, which paints one 24 × 24 drawing at five pixel sizes.
 * Draw dispatches on the enum, reusing the Page and Lens shapes and four shared colours, and sets
 * its own pen and brush in each case because the painter keeps whatever the previous step left.
 * MakeLamp is separate: a single fixed-size circle in the colour it is given.
 */
#include "widgets/toolicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vuzeve {

namespace {

// Theme lookup names. The return after the switch is reached only for a value outside the listed
// enumerators.
const char* ThemeName(ToolIcon icon) {
    switch (icon) {
        case ToolIcon::NewFrame:
            return "document-new";
        case ToolIcon::LoadMap:
            return "document-open";
        case ToolIcon::Print:
            return "document-print";
        case ToolIcon::Properties:
            return "document-properties";
        case ToolIcon::ZoomOut:
            return "zoom-out";
        case ToolIcon::ZoomIn:
            return "zoom-in";
        case ToolIcon::OriginalSize:
            return "zoom-original";
        case ToolIcon::FitToWindow:
            return "zoom-fit-best";
        case ToolIcon::Distance:
            return "measure";
        case ToolIcon::Pan:
            return "transform-move";
        case ToolIcon::EagleEye:
            return "zoom-select";
        case ToolIcon::Coverage:
            return "draw-circle";
        case ToolIcon::TxPosition:
            return "network-transmit";
        case ToolIcon::About:
            return "help-about";
        case ToolIcon::Help:
            return "help-contents";
    }
    return "";
}

// Shared colours: ink for outlines, paper for light fills, accent for the symbols drawn on top,
// warm for dots and waves.
const QColor kInk(40, 48, 64);
const QColor kPaper(250, 250, 246);
const QColor kAccent(40, 110, 200);
const QColor kWarm(210, 80, 40);

// A sheet with its top-right corner folded: the outline cuts the corner from (14,2) to (19,7), and
// the two extra lines draw the fold's inner edges.
void Page(QPainter& p) {
    QPainterPath page;
    page.moveTo(5, 2);
    page.lineTo(14, 2);
    page.lineTo(19, 7);
    page.lineTo(19, 22);
    page.lineTo(5, 22);
    page.closeSubpath();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawLine(QPointF(14, 2), QPointF(14, 7));
    p.drawLine(QPointF(14, 7), QPointF(19, 7));
}

// A glass of radius 6.5 around (10,10) with a round-capped handle towards the lower right. It
// leaves the thick handle pen set, so every caller sets its own pen before drawing inside the
// glass.
void Lens(QPainter& p, const QColor& glass) {
    p.setPen(QPen(kInk, 2.0));
    p.setBrush(glass);
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
}

// All coordinates are on the 24 × 24 grid that DrawnToolIcon scales to the pixmap size.
void Draw(QPainter& p, ToolIcon icon) {
    switch (icon) {
        case ToolIcon::NewFrame:
            Page(p);
            p.setPen(QPen(kAccent, 2.2));
            p.drawLine(QPointF(12, 11), QPointF(12, 19));
            p.drawLine(QPointF(8, 15), QPointF(16, 15));
            break;
        case ToolIcon::LoadMap: {
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(QColor(230, 190, 90));
            p.drawRect(QRectF(2, 6, 20, 15));
            p.setBrush(QColor(160, 200, 140));
            // A land outline that stays inside the map rectangle drawn above, from y 10 to 19.
            QPolygonF land({{4, 19}, {9, 10}, {13, 15}, {16, 11}, {20, 19}});
            p.drawPolygon(land);
            break;
        }
        case ToolIcon::Print:
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(kPaper);
            p.drawRect(QRectF(7, 2, 10, 7));
            p.setBrush(QColor(170, 175, 185));
            p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
            p.setBrush(kPaper);
            p.drawRect(QRectF(7, 15, 10, 7));
            break;
        case ToolIcon::Properties:
            Page(p);
            p.setPen(QPen(kInk, 1.2));
            // Four text lines, 3 units apart, on the page.
            for (int y : {10, 13, 16, 19}) {
                p.drawLine(QPointF(8, y), QPointF(16, y));
            }
            break;
        case ToolIcon::ZoomOut:
        case ToolIcon::ZoomIn:
            Lens(p, kPaper);
            p.setPen(QPen(kAccent, 2.0));
            p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
            // Both zoom pictures share the minus sign; only ZoomIn adds the vertical bar that
            // makes it a plus.
            if (icon == ToolIcon::ZoomIn) {
                p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
            }
            break;
        case ToolIcon::OriginalSize: {
            Lens(p, kPaper);
            p.setPen(QPen(kAccent, 1.6));
            QFont font = p.font();
            font.setPixelSize(7);
            font.setBold(true);
            p.setFont(font);
            // The text rectangle is centred on the glass: 3.5 + 13/2 = 10 and 4 + 12/2 = 10.
            p.drawText(QRectF(3.5, 4, 13, 12), Qt::AlignCenter, QStringLiteral("1:1"));
            break;
        }
        case ToolIcon::FitToWindow:
            p.setPen(QPen(kInk, 1.4));
            p.setBrush(kPaper);
            p.drawRect(QRectF(2, 3, 20, 18));
            p.setPen(QPen(kAccent, 1.8));
            // Four short strokes from the frame's corners towards its middle.
            for (const auto& [a, b] : {std::pair{QPointF(5, 6), QPointF(9, 10)},
                                       std::pair{QPointF(19, 6), QPointF(15, 10)},
                                       std::pair{QPointF(5, 18), QPointF(9, 14)},
                                       std::pair{QPointF(19, 18), QPointF(15, 14)}}) {
                p.drawLine(a, b);
            }
            break;
        case ToolIcon::Distance:
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(QColor(240, 210, 120));
            // save/restore keeps the translation and the 40° tilt from leaking into later drawing.
            // The ruler is centred on (12,12), and its ticks at x = −8, −4, 0, 4 and 8 give five
            // marks on the upper half.
            p.save();
            p.translate(12, 12);
            p.rotate(-40);
            p.drawRect(QRectF(-11, -3.5, 22, 7));
            for (int x = -8; x <= 8; x += 4) {
                p.drawLine(QPointF(x, -3.5), QPointF(x, 0));
            }
            p.restore();
            break;
        case ToolIcon::Pan: {
            p.setPen(QPen(kInk, 1.6));
            p.setBrush(kAccent);
            const QPolygonF up({{12, 1}, {8, 6}, {16, 6}});
            // One arrow, turned about the centre by 0°, 90°, 180° and 270°, gives the four
            // directions.
            for (int turn = 0; turn < 4; ++turn) {
                p.save();
                p.translate(12, 12);
                p.rotate(90.0 * turn);
                p.translate(-12, -12);
                p.drawPolygon(up);
                p.drawLine(QPointF(12, 6), QPointF(12, 11));
                p.restore();
            }
            break;
        }
        case ToolIcon::EagleEye:
            Lens(p, QColor(200, 225, 250));
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawEllipse(QPointF(10, 10), 2.2, 2.2);
            break;
        case ToolIcon::Coverage:
            p.setPen(QPen(kAccent, 1.6, Qt::DashLine));
            // The accent colour at alpha 50 of 255, a light fill inside the dashed ring.
            p.setBrush(QColor(40, 110, 200, 50));
            p.drawEllipse(QPointF(12, 12), 10, 10);
            p.setPen(QPen(kInk, 1.4));
            p.setBrush(kWarm);
            p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
            break;
        case ToolIcon::TxPosition:
            p.setPen(QPen(kInk, 1.8));
            p.drawLine(QPointF(12, 10), QPointF(12, 22));
            p.drawLine(QPointF(8, 22), QPointF(16, 22));
            p.setPen(QPen(kWarm, 1.6));
            p.setBrush(Qt::NoBrush);
            for (double r : {4.0, 8.0}) {
                // drawArc takes its angles in sixteenths of a degree: it starts at 30° and spans
                // 120°, so the arcs run from 30° to 150° above the mast top at (12,8), with radii
                // 4 and 8.
                p.drawArc(QRectF(12 - r, 8 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
            }
            p.setBrush(kWarm);
            p.drawEllipse(QPointF(12, 8), 1.8, 1.8);
            break;
        case ToolIcon::About:
        case ToolIcon::Help: {
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(kAccent);
            p.drawEllipse(QPointF(12, 12), 10, 10);
            p.setPen(Qt::white);
            QFont font = p.font();
            font.setPixelSize(14);
            font.setBold(true);
            p.setFont(font);
            // The same disc for both; only the letter differs.
            p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter,
                       icon == ToolIcon::About ? QStringLiteral("i") : QStringLiteral("?"));
            break;
        }
    }
}

}  // namespace

QIcon DrawnToolIcon(ToolIcon icon) {
    QIcon result;
    // Several pixmap sizes let QIcon pick the closest one for each place it is shown, instead of
    // scaling a single image.
    for (int size : {16, 22, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Every picture is drawn on a 24 × 24 grid.
        painter.scale(size / 24.0, size / 24.0);
        Draw(painter, icon);
        // Painting is ended before the pixmap is handed to the icon.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

QIcon MakeToolIcon(ToolIcon icon) {
    const QString name = QString::fromLatin1(ThemeName(icon));
    // A theme icon, when there is one, always wins over the drawing.
    if (QIcon::hasThemeIcon(name)) {
        return QIcon::fromTheme(name);
    }
    return DrawnToolIcon(icon);
}

QPixmap MakeLamp(const QColor& colour) {
    // The 11-unit circle, inset by 1.5, ends at 12.5, which leaves room for the 1-pixel pen inside
    // the 14 px square.
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    return pixmap;
}

}  // namespace vuzeve
