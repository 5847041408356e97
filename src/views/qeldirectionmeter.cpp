/*
 * Paints a fixed-size compass gauge from three layers: a dial picture, the caption and needle
 * drawn live, and a hub picture on top. The dial and hub are drawn only once, on first use, into
 * function-local static images that every instance shares. The dial's centre and size and the
 * needle's outline all come from DirectionNeedle, so the painted face and the needle share one
 * pixel space. The setters repaint only when the value really changes.
 */
#include "views/qeldirectionmeter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "views/directiongauge.h"

namespace vuzeve {

namespace {

// The face's radius in pixels. The rings, ticks and letters are all placed inward from it.
constexpr int kDialRadius = 44;
const QColor kNeedleFill(194, 170, 252);

QImage DrawDial() {
    QImage dial(DirectionNeedle::kWidth, DirectionNeedle::kHeight,
                QImage::Format_ARGB32_Premultiplied);
    dial.fill(Qt::black);
    QPainter p(&dial);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offset puts the centre in the middle of a pixel, so antialiased circles come
    // out symmetric around it.
    const QPointF centre(DirectionNeedle::kCentreX + 0.5, DirectionNeedle::kCentreY + 0.5);

    QRadialGradient face(centre, kDialRadius);
    face.setColorAt(0.0, QColor(0x2E, 0x34, 0x40));
    face.setColorAt(0.85, QColor(0x14, 0x18, 0x20));
    face.setColorAt(1.0, QColor(0x05, 0x06, 0x08));
    p.setBrush(face);
    p.setPen(QPen(QColor(0x8A, 0x8F, 0x99), 2.0));
    p.drawEllipse(centre, kDialRadius, kDialRadius);
    p.setPen(QPen(QColor(0x40, 0x44, 0x4C), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, kDialRadius - 4, kDialRadius - 4);

    // A tick every 10 degrees, longer every 30 and longest at the four quarters.
    for (int degrees = 0; degrees < 360; degrees += 10) {
        // The angle runs clockwise from north, so x uses sin and y uses minus cos, because screen
        // y grows downward. For example, 90 degrees gives the point (centre.x + r, centre.y),
        // which is east.
        const double a = degrees * std::numbers::pi / 180.0;
        const double outer = kDialRadius - 2.0;
        // Outer is 42. At 0, 90, 180 and 270 degrees the inner end is 34, an 8 px tick. At other
        // multiples of 30 it is 37, and otherwise 39.5.
        const double inner =
            degrees % 90 == 0 ? outer - 8.0 : (degrees % 30 == 0 ? outer - 5.0 : outer - 2.5);
        p.setPen(QPen(degrees % 30 == 0 ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x90, 0x90, 0x90),
                      degrees % 90 == 0 ? 2.0 : 1.0));
        p.drawLine(QPointF(centre.x() + inner * std::sin(a), centre.y() - inner * std::cos(a)),
                   QPointF(centre.x() + outer * std::sin(a), centre.y() - outer * std::cos(a)));
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    const struct {
        const char* text;
        int degrees;
    } letters[] = {{"N", 0}, {"E", 90}, {"S", 180}, {"W", 270}};
    for (const auto& letter : letters) {
        const double a = letter.degrees * std::numbers::pi / 180.0;
        // The letters sit on radius 27, inside the longest ticks, which end at 34. Each letter is
        // centred in a 14 × 14 box around its point.
        const double r = kDialRadius - 17.0;
        const QPointF at(centre.x() + r * std::sin(a), centre.y() - r * std::cos(a));
        p.setPen(letter.degrees == 0 ? QColor(0xFF, 0x70, 0x60) : QColor(0xD0, 0xD0, 0xD0));
        p.drawText(QRectF(at.x() - 7.0, at.y() - 7.0, 14.0, 14.0), Qt::AlignCenter,
                   QString::fromLatin1(letter.text));
    }
    return dial;
}

QImage DrawHub() {
    const int size = DirectionNeedle::kHubSize;
    QImage hub(size, size, QImage::Format_ARGB32_Premultiplied);
    hub.fill(Qt::transparent);
    QPainter p(&hub);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient metal(QPointF(size * 0.35, size * 0.35), size * 0.7);
    metal.setColorAt(0.0, QColor(0xF4, 0xF4, 0xF4));
    metal.setColorAt(0.6, QColor(0x9A, 0x9E, 0xA6));
    metal.setColorAt(1.0, QColor(0x4A, 0x4E, 0x56));
    p.setBrush(metal);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
    p.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    return hub;
}

}  // namespace

// The paint event fills every pixel itself, so Qt need not clear the background first. The size is
// fixed because the dial image and the needle's coordinates are in absolute pixels.
QELDirectionmeter::QELDirectionmeter(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(DirectionNeedle::kWidth, DirectionNeedle::kHeight);
}

QSize QELDirectionmeter::sizeHint() const {
    return {DirectionNeedle::kWidth, DirectionNeedle::kHeight};
}

const QImage& QELDirectionmeter::Dial() {
    // The dial is built on the first call and then returned by reference for the rest of the
    // program.
    static const QImage dial = DrawDial();
    return dial;
}

const QImage& QELDirectionmeter::Hub() {
    static const QImage hub = DrawHub();
    return hub;
}

void QELDirectionmeter::SetCaption(const QString& caption) {
    // Equal values return early so they cause no repaint.
    if (caption != m_caption) {
        m_caption = caption;
        update();
    }
}

void QELDirectionmeter::SetDirection(int degrees) {
    if (degrees != m_direction) {
        m_direction = degrees;
        update();
    }
}

void QELDirectionmeter::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawImage(0, 0, Dial());

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::white);
    // QRect with two corner points is inclusive, so the caption band spans x 0 to width − 6 and y
    // 2 to 13.
    p.drawText(QRect(QPoint(0, 2), QPoint(width() - 5 - 1, 14 - 1)),
               Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);

    // When NeedleFor gives no needle, only the dial, the caption and the hub are painted.
    if (const std::optional<DirectionNeedle> needle = NeedleFor(m_direction)) {
        QPolygonF arrow;
        for (const DirectionNeedle::Point& point : needle->outline) {
            // The half-pixel shift maps the integer outline onto pixel centres, matching the
            // dial's centre.
            arrow << QPointF(point.x + 0.5, point.y + 0.5);
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kNeedleFill.darker(160), 1.0));
        p.setBrush(kNeedleFill);
        p.drawPolygon(arrow);
    }
    // The hub is drawn last so it covers the base of the needle.
    p.drawImage(DirectionNeedle::kHubX, DirectionNeedle::kHubY, Hub());
}

}  // namespace vuzeve
