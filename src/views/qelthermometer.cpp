/*
 * Paints a thermometer whose positions all come from LayOutThermometer. Each paint turns the
 * widget rectangle into a GaugeRect, asks for the layout, and then draws, in order: the caption,
 * the glass tube, the column (only with a value), the shaded bulb, the scale ticks and labels, and
 * finally the value text. The single setters store into m_settings and always repaint. SetSettings
 * repaints only when something differs. The four colours are converted by FromColorRef and used by
 * index as outline, highlight, fill and shade.
 */
#include "views/qelthermometer.h"

#include <QPainter>
#include <QPainterPath>

#include "widgets/colorref.h"

namespace vuzeve {

namespace {

constexpr int kTubeHalf = 4;  // the glass is 9 pixels across
constexpr int kBulbRadius = 7;
// The rim ellipse counts as step 0, so the loop adds eight smaller discs, steps 1 to 8.
constexpr int kBulbSteps = 9;
const QColor kGlassLeft(0x5D, 0x5D, 0x5D);
const QColor kGlassRight(0x76, 0x74, 0x75);
const QColor kGlassInside(0x1C, 0x1C, 0x1C);

// A per-channel linear blend: t = 0 gives a, t = 1 gives b, and 0.5 gives the midpoint. Alpha is
// not taken over, so the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The band's right and bottom are exclusive, while QRect's corner form is inclusive, hence the −1.
// For example, a right edge of 60 becomes 59. The left edge is the widget's, not the band's.
QRect BandRect(const QRect& area, const GaugeTextBand& band) {
    return QRect(QPoint(area.left(), band.top), QPoint(band.right - 1, band.bottom - 1));
}

}  // namespace

QELThermometer::QELThermometer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(40, 60);
}

QSize QELThermometer::sizeHint() const {
    return {kDefaultWidth, kDefaultHeight};
}

void QELThermometer::SetMinimum(int32_t minimum) {
    m_settings.minimum = minimum;
    update();
}

void QELThermometer::SetMaximum(int32_t maximum) {
    m_settings.maximum = maximum;
    update();
}

void QELThermometer::SetValue(double value) {
    m_settings.value = value;
    update();
}

void QELThermometer::SetHasValue(bool hasValue) {
    m_settings.hasValue = hasValue;
    update();
}

void QELThermometer::SetDecimals(bool oneDecimal) {
    m_settings.oneDecimal = oneDecimal;
    update();
}

void QELThermometer::SetCaption(const QString& caption) {
    m_settings.caption = caption.toLatin1().toStdString();
    update();
}

void QELThermometer::SetColours(const std::array<int32_t, 4>& colours) {
    m_settings.colours = colours;
    update();
}

void QELThermometer::SetSettings(const ThermometerSettings& settings) {
    // Compares with ThermometerSettings' operator== so that repeated identical settings do not
    // repaint.
    if (!(settings == m_settings)) {
        m_settings = settings;
        update();
    }
}

void QELThermometer::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    const QRect area = rect();
    // The right and bottom edges are exclusive. The default 86 × 135 widget at the origin gives
    // {0, 0, 86, 135}.
    const GaugeRect gauge{area.left(), area.top(), area.left() + area.width(),
                          area.top() + area.height()};
    const ThermometerLayout layout = LayOutThermometer(m_settings, gauge);
    const QColor outline = FromColorRef(m_settings.colours[0]);
    const QColor highlight = FromColorRef(m_settings.colours[1]);
    const QColor fill = FromColorRef(m_settings.colours[2]);
    const QColor shade = FromColorRef(m_settings.colours[3]);

    QPainter p(this);
    p.fillRect(area, Qt::black);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(BandRect(area, layout.caption),
               Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
               QString::fromLatin1(layout.caption.text.c_str()));

    // The glass: a rounded tube from the top of the scale's headroom down into the bulb.
    const int x = layout.tubeX;
    // The bulb's centre pixel is 8 rows above the exclusive bottom. With the rim radius of 7.5
    // drawn at a half-pixel centre, the bulb reaches exactly the last row.
    const int bulbY = gauge.bottom - 8;
    // Antialiasing is off so the one-pixel glass lines land on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    // This is the dark interior between the walls, x − 3 to x + 3. Its lower end is hidden later
    // by the bulb.
    p.fillRect(
        QRect(QPoint(x - kTubeHalf + 1, layout.tubeTop + 2), QPoint(x + kTubeHalf - 1, bulbY)),
        kGlassInside);
    p.setPen(kGlassLeft);
    // The walls stop 5 rows above the bulb's centre so they meet its rim. The two short diagonals
    // round off the tube's top.
    p.drawLine(x - kTubeHalf, bulbY - kBulbRadius + 2, x - kTubeHalf, layout.tubeTop + 2);
    p.drawLine(x - kTubeHalf + 1, layout.tubeTop + 1, x - 1, layout.tubeTop);
    p.setPen(kGlassRight);
    p.drawLine(x + kTubeHalf, bulbY - kBulbRadius + 2, x + kTubeHalf, layout.tubeTop + 2);
    p.drawLine(x, layout.tubeTop, x + kTubeHalf - 1, layout.tubeTop + 1);

    // Without a value, the bulb's gradient uses the dark glass instead of the fill, so it looks
    // empty.
    const QColor bulbFill = m_settings.hasValue ? fill : kGlassInside;
    if (m_settings.hasValue) {
        // The column: outline, fill, a highlight on the left and shade on the right.
        const int top = layout.mercuryTop;
        // The column runs from the layout's mercury top down to the bulb centre, exactly the
        // interior's width.
        p.fillRect(QRect(QPoint(x - kTubeHalf + 1, top), QPoint(x + kTubeHalf - 1, bulbY)), fill);
        p.setPen(outline);
        p.drawLine(x - kTubeHalf + 1, top, x + kTubeHalf - 1, top);
        p.drawLine(x - kTubeHalf + 1, top, x - kTubeHalf + 1, bulbY);
        p.drawLine(x + kTubeHalf - 1, top, x + kTubeHalf - 1, bulbY);
        p.setPen(highlight);
        p.drawLine(x - 1, top + 1, x - 1, bulbY);
        p.setPen(shade);
        p.drawLine(x + 2, top + 1, x + 2, bulbY);
    }

    // The bulb in nine steps, from the shade at its rim to a highlight up and to the left.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(outline, 1.0));
    p.setBrush(m_settings.hasValue ? shade : kGlassInside);
    // This is the rim disc, radius 7.5, in the outline colour. It carries the shade, or dark glass
    // when there is no value.
    p.drawEllipse(QPointF(x + 0.5, bulbY + 0.5), kBulbRadius + 0.5, kBulbRadius + 0.5);
    p.setPen(Qt::NoPen);
    for (int step = 1; step < kBulbSteps; ++step) {
        // t runs from 1/9 to 8/9. The radius shrinks from about 6.34 to 1.71, and the shift toward
        // the upper left grows from about 0.27 to 2.18.
        const double t = static_cast<double>(step) / kBulbSteps;
        const double radius = kBulbRadius * (1.0 - t * 0.85);
        const double shift = kBulbRadius * t * 0.35;
        // With a value, the first half of the steps blends shade to fill and the second half
        // blends fill to highlight. Without one, the steps go from dark glass at most about 44%
        // toward the right wall's grey.
        p.setBrush(m_settings.hasValue ? (t < 0.5 ? Mix(shade, bulbFill, t * 2.0)
                                                  : Mix(bulbFill, highlight, t * 2.0 - 1.0))
                                       : Mix(kGlassInside, kGlassRight, t * 0.5));
        p.drawEllipse(QPointF(x + 0.5 - shift, bulbY + 0.5 - shift), radius, radius);
    }
    p.setRenderHint(QPainter::Antialiasing, false);

    // The scale left of the tube.
    p.setPen(QPen(Qt::white, 1));
    for (size_t i = 0; i < layout.tickY.size(); ++i) {
        p.drawLine(layout.tickLeft, layout.tickY[i], layout.tickRight, layout.tickY[i]);
        // A covered label still gets its tick mark. Only the text is left out.
        if (layout.labelCovered[i]) {
            continue;
        }
        p.drawText(BandRect(area, layout.labels[i]),
                   Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                   QString::fromLatin1(layout.labels[i].text.c_str()));
    }

    // The value on a black patch, so the tick marks under it do not mix with it.
    if (!layout.valueText.text.empty()) {
        const QString text = QString::fromLatin1(layout.valueText.text.c_str());
        QRect box = BandRect(area, layout.valueText);
        // The patch is the text's advance plus 2 px, anchored at the band's right edge and clamped
        // to the widget's left edge.
        const int width = p.fontMetrics().horizontalAdvance(text) + 2;
        box.setLeft(std::max(area.left(), box.right() - width));
        p.fillRect(box, Qt::black);
        p.setPen(highlight);
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}

}  // namespace vuzeve
