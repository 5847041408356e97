/*
 * Draws each symbol glyph as vector shapes in a 16 x 16 unit grid with QPainter, so drawing at any
 * other size needs the painter scaled first. DrawSymbolGlyph switches on the glyph and hands the
 * colour, and for a few glyphs a flag chosen from text, code or table, to one helper per shape.
 * Each helper sets its own pen and brush before each shape and leaves them changed afterwards;
 * only DrawSymbolLabel saves and restores the painter. Outlines mostly use the dark kInk pen from
 * Outline(). Labels are turned into paths, stroked dark and then filled, so they keep a readable
 * rim on any background.
 */
#include "resources/symbolglyphs.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>

namespace vuzeve {

using namespace symbolcolour;

namespace {

// Fallback colours, picked by code so neighbouring codes differ.
constexpr std::array<QRgb, 8> kPalette = {kBlue,  kGreen, kOrange, kPurple,
                                          kBrown, kSky,   kRed,    0xff3a8f8a};

// Dark pen with round caps and joins, so the corners of tiny shapes stay soft. The width is in
// grid units and scales with the painter's transform along with the shapes.
QPen Outline(qreal width = 1.0) {
    return QPen(QColor::fromRgb(kInk), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Lets point lists be written inline as brace lists at each call.
QPolygonF Poly(std::initializer_list<QPointF> points) {
    return QPolygonF(points);
}

}  // namespace

void DrawSymbolLabel(QPainter& p, const QRectF& box, const QString& text, int pixelSize,
                     QRgb colour) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    // Without hinting the outlines are not snapped to the pixel grid, so the path keeps its shape
    // when the painter scales it.
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    // addText puts the baseline at y = 0, so the glyphs lie mostly above the origin; the centring
    // below does not depend on that.
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // With box (0, 0, 16, 16) the path's centre lands on (8, 8), whatever the font's ascent and
    // descent.
    path.translate(box.center() - bounds.center());
    // Saving here keeps the caller's pen and brush, which the glyph helpers go on to change and
    // rely on.
    p.save();
    p.setPen(QPen(QColor::fromRgb(kInk), pixelSize > 8 ? 1.6 : 1.2, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(colour));
    p.drawPath(path);
    p.restore();
}

namespace {

// Two or more characters get 7 px so they fit across the 16-unit glyph; a single character gets 10
// px.
int LabelSize(const QString& text) {
    return text.size() > 1 ? 7 : 10;
}

// Each x gets a black tyre of radius r with a grey hub of 0.4 r, all on the same y. The pen and
// the grey brush stay set afterwards.
void Wheels(QPainter& p, std::initializer_list<qreal> xs, qreal y, qreal r = 1.9) {
    p.setPen(Outline(0.8));
    for (qreal x : xs) {
        p.setBrush(QColor::fromRgb(kBlack));
        p.drawEllipse(QPointF(x, y), r, r);
        p.setBrush(QColor::fromRgb(kGrey));
        p.drawEllipse(QPointF(x, y), r * 0.4, r * 0.4);
    }
}

// The body outline is one closed path. The pale windows are drawn without a pen. The optional
// light bar is a red and a sky rectangle sitting on the roof line (y 4.5). Wheels come last, so
// their centres at 11.8 overlap the body's bottom edge at 11.5.
void DrawCar(QPainter& p, QColor body, bool lightBar) {
    p.setPen(Outline());
    p.setBrush(body);
    QPainterPath shape;
    shape.moveTo(1, 11.5);
    shape.lineTo(1, 8.5);
    shape.lineTo(4, 7.5);
    shape.lineTo(5.5, 4.5);
    shape.lineTo(10.5, 4.5);
    shape.lineTo(12.5, 7.5);
    shape.lineTo(15, 8.5);
    shape.lineTo(15, 11.5);
    shape.closeSubpath();
    p.drawPath(shape);
    p.setBrush(QColor(0xcf, 0xe8, 0xf7));
    p.setPen(Qt::NoPen);
    p.drawPolygon(Poly({{6, 5.5}, {8, 5.5}, {8, 7.5}, {5, 7.5}}));
    p.drawPolygon(Poly({{8.8, 5.5}, {10.2, 5.5}, {11.5, 7.5}, {8.8, 7.5}}));
    if (lightBar) {
        p.setPen(Outline(0.6));
        p.setBrush(QColor::fromRgb(kRed));
        p.drawRect(QRectF(6, 2.6, 2, 1.9));
        p.setBrush(QColor::fromRgb(kSky));
        p.drawRect(QRectF(8, 2.6, 2, 1.9));
    }
    Wheels(p, {4.5, 11.5}, 11.8);
}

// The cargo box runs from x 0.5 to 9.8 (width cabLeft - 1.2), which leaves a 0.7 gap before the
// cab at 10.5. The cab is white unless `ladder` is set, in which case it takes the box colour.
// Only `wheels > 2` matters: 3 or more give three smaller wheels of radius 1.7, and anything else
// gives two of the default 1.9.
void DrawTruck(QPainter& p, QColor box, int wheels, bool ladder) {
    p.setPen(Outline());
    p.setBrush(box);
    const qreal cabLeft = 10.5;
    p.drawRect(QRectF(0.5, 3.5, cabLeft - 1.2, 8));
    p.setBrush(ladder ? box : QColor::fromRgb(kWhite));
    p.drawPolygon(Poly({{cabLeft, 11.5}, {cabLeft, 5.5}, {13.5, 5.5}, {15.5, 8.5}, {15.5, 11.5}}));
    p.setBrush(QColor(0xcf, 0xe8, 0xf7));
    p.setPen(Outline(0.6));
    p.drawPolygon(Poly({{11.5, 6.5}, {13, 6.5}, {14.3, 8.5}, {11.5, 8.5}}));
    if (ladder) {
        p.setPen(QPen(QColor::fromRgb(kWhite), 0.9));
        p.drawLine(QPointF(1.5, 2.8), QPointF(12, 2.8));
        // Rungs fall at x = 2.5, 5, 7.5 and 10; 12.5 fails the test, so there are four rungs under
        // a rail ending at 12.
        for (qreal x = 2.5; x < 12; x += 2.5) {
            p.drawLine(QPointF(x, 2.8), QPointF(x, 3.4));
        }
    }
    if (wheels > 2) {
        Wheels(p, {3, 6.5, 13}, 12, 1.7);
    } else {
        Wheels(p, {3.5, 13}, 12);
    }
}

// The windscreen is a triangle in the slanted front. The optional cross is two overlapping red
// rectangles drawn without a pen after the body, so it sits on top.
void DrawVan(QPainter& p, QColor body, bool cross) {
    p.setPen(Outline());
    p.setBrush(body);
    p.drawPolygon(Poly({{0.5, 11.5}, {0.5, 3.5}, {11, 3.5}, {15.5, 7.5}, {15.5, 11.5}}));
    p.setBrush(QColor(0xcf, 0xe8, 0xf7));
    p.setPen(Outline(0.6));
    p.drawPolygon(Poly({{11, 4.7}, {11, 7.5}, {14.2, 7.5}}));
    if (cross) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(kRed));
        p.drawRect(QRectF(4.3, 4.6, 2, 5.6));
        p.drawRect(QRectF(2.5, 6.4, 5.6, 2));
    }
    Wheels(p, {4, 12}, 11.8);
}

// The walls go first and the roof's base (y 8.5) overlaps their top (y 8), so the roof hides the
// seam. The yagi is a mast at x 12.5 with a boom at y 1.5 and three crossing elements.
void DrawHouse(QPainter& p, QColor walls, bool yagi) {
    p.setPen(Outline());
    p.setBrush(walls);
    p.drawRect(QRectF(3, 8, 10, 7));
    p.setBrush(QColor(0xb0, 0x30, 0x2a));
    p.drawPolygon(Poly({{1, 8.5}, {8, 2.5}, {15, 8.5}}));
    p.setBrush(QColor::fromRgb(kBrown));
    p.drawRect(QRectF(7, 11, 2.5, 4));
    if (yagi) {
        p.setPen(QPen(QColor::fromRgb(kInk), 1.0));
        p.drawLine(QPointF(12.5, 6), QPointF(12.5, 0.5));
        p.drawLine(QPointF(9.5, 1.5), QPointF(15.5, 1.5));
        for (qreal x : {10.5, 12.5, 14.5}) {
            p.drawLine(QPointF(x, 0.2), QPointF(x, 2.8));
        }
    }
}

void DrawBuilding(QPainter& p, QColor walls) {
    p.setPen(Outline());
    p.setBrush(walls);
    p.drawRect(QRectF(2.5, 3.5, 11, 11.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xcf, 0xe8, 0xf7));
    // Two rows of three pale windows, each 2 units square, with 1-unit gaps.
    for (qreal y : {5.0, 8.0}) {
        for (qreal x : {4.0, 7.0, 10.0}) {
            p.drawRect(QRectF(x, y, 2, 2));
        }
    }
    p.setBrush(QColor::fromRgb(kBrown));
    p.drawRect(QRectF(6.8, 11.2, 2.4, 3.8));
}

void DrawStar(QPainter& p, QColor fill) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? 3.1 : 7.6;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(8 + radius * std::cos(angle), 8.6 + radius * std::sin(angle));
    }
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawPolygon(star);
}

// The sun is drawn before the cloud, so the white cloud (two ellipses joined by a rectangle, no
// pen) covers its lower right.
void DrawWeather(QPainter& p, QColor disc) {
    p.setPen(Outline());
    p.setBrush(disc);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kYellow));
    p.drawEllipse(QPointF(6, 6), 2.8, 2.8);
    p.setBrush(QColor::fromRgb(kWhite));
    p.drawEllipse(QPointF(8.5, 9.5), 3, 2.4);
    p.drawEllipse(QPointF(11, 10.3), 2.4, 1.8);
    p.drawRect(QRectF(5, 10, 7.5, 2.2));
}

void DrawCloud(QPainter& p, QColor fill) {
    QPainterPath cloud;
    cloud.addEllipse(QPointF(6, 8), 3.5, 3);
    cloud.addEllipse(QPointF(10, 7), 3.8, 3.6);
    cloud.addRoundedRect(QRectF(2, 8, 12.5, 4.5), 2, 2);
    // simplified() merges the overlapping ellipses and rectangle into one outline, so the stroke
    // follows only the outer edge and not the inner overlaps.
    cloud = cloud.simplified();
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawPath(cloud);
}

// Fuselage, wings and tail are united the same way, giving a single outline.
void DrawSmallPlane(QPainter& p, QColor fill) {
    p.setPen(Outline(0.9));
    p.setBrush(fill);
    QPainterPath plane;
    plane.addRoundedRect(QRectF(6.9, 1, 2.2, 14), 1.1, 1.1);
    plane.addRoundedRect(QRectF(0.7, 5, 14.6, 2.8), 1, 1);
    plane.addRoundedRect(QRectF(4.6, 12, 6.8, 2.1), 0.8, 0.8);
    p.drawPath(plane.simplified());
}

// One polygon, mirror-symmetric about x = 8, with the nose at the top.
void DrawJet(QPainter& p, QColor fill) {
    p.setPen(Outline(0.9));
    p.setBrush(fill);
    p.drawPolygon(Poly({{8, 0.4},
                        {9.1, 2},
                        {9.1, 6},
                        {15.6, 9.6},
                        {15.6, 10.8},
                        {9.1, 9},
                        {9.1, 12.6},
                        {11.2, 14.3},
                        {11.2, 15.4},
                        {8, 14.6},
                        {4.8, 15.4},
                        {4.8, 14.3},
                        {6.9, 12.6},
                        {6.9, 9},
                        {0.4, 10.8},
                        {0.4, 9.6},
                        {6.9, 6},
                        {6.9, 2}}));
}

// The rotor, mast, tail and skids are drawn as lines first. The body ellipse painted afterwards
// covers the mast's foot and the inner end of the tail boom.
void DrawHelicopter(QPainter& p, QColor fill) {
    p.setPen(Outline());
    p.drawLine(QPointF(0.8, 3), QPointF(14.5, 3));
    p.drawLine(QPointF(7.5, 3), QPointF(7.5, 5.5));
    p.drawLine(QPointF(10, 8.5), QPointF(15, 7));
    p.drawLine(QPointF(15, 5.5), QPointF(15, 9));
    p.drawLine(QPointF(3, 14.5), QPointF(12, 14.5));
    p.drawLine(QPointF(5, 12.5), QPointF(4.5, 14.5));
    p.drawLine(QPointF(10, 12.5), QPointF(10.5, 14.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 5.5, 9.5, 7.5));
    p.setBrush(QColor(0xcf, 0xe8, 0xf7));
    p.setPen(Outline(0.6));
    // Qt angles are in sixteenths of a degree counter-clockwise from three o'clock: starting at 90
    // (top) and spanning 110 gives the canopy in the upper left of the body.
    p.drawChord(QRectF(2.6, 6.1, 6, 6), 90 * 16, 110 * 16);
}

// Wing, fuselage and tailplane are merged into one outline with simplified(), as for the small
// plane.
void DrawGlider(QPainter& p, QColor fill) {
    p.setPen(Outline(0.9));
    p.setBrush(fill);
    QPainterPath glider;
    glider.addRoundedRect(QRectF(0.2, 5.6, 15.6, 1.9), 0.9, 0.9);
    glider.addRoundedRect(QRectF(7.1, 2, 1.8, 13.4), 0.9, 0.9);
    glider.addRoundedRect(QRectF(5, 13.2, 6, 1.6), 0.7, 0.7);
    p.drawPath(glider.simplified());
}

// The ropes come first so the envelope covers their upper ends.
void DrawBalloon(QPainter& p, QColor fill) {
    p.setPen(Outline(0.8));
    p.drawLine(QPointF(4.5, 9.5), QPointF(7, 13));
    p.drawLine(QPointF(11.5, 9.5), QPointF(9, 13));
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawEllipse(QRectF(3, 0.5, 10, 10.5));
    p.setBrush(QColor::fromRgb(kBrown));
    p.drawRect(QRectF(6.5, 12.5, 3, 3));
}

// `canoe` wins over `sail`: it draws a curved hull plus a paddle line and returns. Otherwise each
// branch draws its superstructure and leaves the brush set for the shared hull at the end. Sails
// take the fill and the hull is blue; a power boat has a white cabin and a black funnel, and its
// hull takes the fill.
void DrawBoat(QPainter& p, QColor fill, bool sail, bool canoe) {
    p.setPen(Outline());
    if (canoe) {
        p.setBrush(fill);
        QPainterPath hull;
        hull.moveTo(0.5, 8.5);
        hull.quadTo(8, 16, 15.5, 8.5);
        hull.closeSubpath();
        p.drawPath(hull);
        p.drawLine(QPointF(5, 3), QPointF(11, 12));
        return;
    }
    if (sail) {
        p.setBrush(fill);
        p.drawPolygon(Poly({{8.5, 0.8}, {8.5, 9.5}, {14.5, 9.5}}));
        p.drawPolygon(Poly({{7.5, 2.5}, {7.5, 9.5}, {2.5, 9.5}}));
        p.setBrush(QColor::fromRgb(kBlue));
    } else {
        p.setBrush(QColor::fromRgb(kWhite));
        p.drawRect(QRectF(4.5, 4.5, 6.5, 4.5));
        p.setBrush(QColor::fromRgb(kBlack));
        p.drawRect(QRectF(7, 2, 2, 2.5));
        p.setBrush(fill);
    }
    p.drawPolygon(Poly({{0.5, 9.5}, {15.5, 9.5}, {13, 14}, {3, 14}}));
}

void DrawJogger(QPainter& p, QColor fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QPointF(9.6, 2.4), 2, 2);
    // Limbs are thick round-capped strokes in the fill colour with no ink outline, so the figure
    // reads as a silhouette.
    QPen limb(fill, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(limb);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(Poly({{9, 5.5}, {7.5, 10}}));                                   // body
    p.drawPolyline(Poly({{4, 7.5}, {6.5, 5.8}, {9, 5.5}, {11, 8}, {13.5, 7.5}}));  // arms
    p.drawPolyline(Poly({{7.5, 10}, {10.5, 11.5}, {10, 15}}));                     // front leg
    p.drawPolyline(Poly({{7.5, 10}, {5.5, 13}, {2.5, 13.5}}));                     // back leg
}

// The wheels are unfilled ink rings. The frame is drawn afterwards in the given colour, so it
// crosses over them; the short lines at y 4.5 and 3.5 are the saddle and handlebar.
void DrawBicycle(QPainter& p, QColor frame) {
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(1.3));
    p.drawEllipse(QPointF(4, 11), 3.3, 3.3);
    p.drawEllipse(QPointF(12, 11), 3.3, 3.3);
    p.setPen(QPen(frame, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(Poly({{4, 11}, {7, 6}, {12, 6}, {12, 11}}));
    p.drawPolyline(Poly({{4, 11}, {8, 11}, {12, 6}}));
    p.drawLine(QPointF(7, 6), QPointF(8, 11));
    p.drawLine(QPointF(6, 4.5), QPointF(8, 4.5));
    p.drawLine(QPointF(12, 6), QPointF(11, 3.5));
    p.drawLine(QPointF(10, 3.5), QPointF(13, 3.5));
}

void DrawMotorcycle(QPainter& p, QColor fill) {
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawPolygon(Poly({{3, 10}, {5, 6.5}, {10, 6.5}, {13, 9}, {12, 10.5}, {5, 10.5}}));
    p.drawLine(QPointF(11, 6.5), QPointF(12.5, 3.5));
    p.setBrush(QColor::fromRgb(kBlack));
    p.drawEllipse(QPointF(7.5, 3.5), 1.8, 1.8);
    // Larger wheels (radius 2.6) than the cars' 1.9.
    Wheels(p, {3.5, 12.5}, 11.8, 2.6);
}

void DrawBus(QPainter& p, QColor fill) {
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 3, 15, 9), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xcf, 0xe8, 0xf7));
    // Windows start at x 1.6 and step 3.2; the last one ends at 11.2 + 2.6 = 13.8, inside the
    // body's right edge at 15.5.
    for (qreal x : {1.6, 4.8, 8.0, 11.2}) {
        p.drawRect(QRectF(x, 4.2, 2.6, 3));
    }
    Wheels(p, {3.5, 12.5}, 12);
}

// Boiler, cab, front slope and chimney share the fill. The cab window is pale blue, and three
// wheels sit at y 13.
void DrawTrain(QPainter& p, QColor fill) {
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawRect(QRectF(0.5, 5, 10, 7));
    p.drawRect(QRectF(8, 2, 5, 10));
    p.drawPolygon(Poly({{13, 7}, {15.5, 9.5}, {15.5, 12}, {13, 12}}));
    p.drawRect(QRectF(2, 2.5, 2, 2.5));
    p.setBrush(QColor(0xcf, 0xe8, 0xf7));
    p.drawRect(QRectF(9.3, 3.3, 2.5, 2.5));
    Wheels(p, {3, 6.5, 11}, 13, 1.8);
}

void DrawTent(QPainter& p, QColor fill) {
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawPolygon(Poly({{0.8, 14.5}, {8, 2}, {15.2, 14.5}}));
    p.setBrush(QColor::fromRgb(kBlack));
    p.drawPolygon(Poly({{8, 7.5}, {5.5, 14.5}, {10.5, 14.5}}));
    p.drawLine(QPointF(8, 2), QPointF(8, 0.5));
}

// The lattice legs and braces are ink lines. Both waves are arcs centred on the emitter at (8,
// 3.5), with radii 5 and 7.5. Their rectangles start above the grid, so the tops of the arcs reach
// y -1.5 and y -4.
void DrawTower(QPainter& p, QColor waves) {
    p.setPen(Outline(1.1));
    p.drawLine(QPointF(8, 4), QPointF(4, 15.5));
    p.drawLine(QPointF(8, 4), QPointF(12, 15.5));
    p.drawLine(QPointF(6.6, 8), QPointF(9.4, 8));
    p.drawLine(QPointF(5.3, 12), QPointF(10.7, 12));
    p.drawLine(QPointF(6.6, 8), QPointF(10.7, 12));
    p.drawLine(QPointF(9.4, 8), QPointF(5.3, 12));
    p.setBrush(waves);
    p.drawEllipse(QPointF(8, 3.5), 1.6, 1.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(waves, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(3, -1.5, 10, 10), 20 * 16, 140 * 16);
    p.drawArc(QRectF(0.5, -4, 15, 15), 30 * 16, 120 * 16);
}

// Legs first, then the bowl, a quadratic curve closed back to its start, then the feed arm and a
// red feed at its tip.
void DrawDish(QPainter& p, QColor fill) {
    p.setPen(Outline());
    p.drawLine(QPointF(7, 10), QPointF(5, 15));
    p.drawLine(QPointF(7, 10), QPointF(10, 15));
    p.setBrush(fill);
    QPainterPath dish;
    dish.moveTo(1.5, 3);
    dish.quadTo(3, 12, 13, 11);
    dish.closeSubpath();
    p.drawPath(dish);
    p.drawLine(QPointF(7, 7), QPointF(12, 2.5));
    p.setBrush(QColor::fromRgb(kRed));
    p.drawEllipse(QPointF(12.5, 2), 1.3, 1.3);
}

// Uses fixed colours and takes none.
void DrawRedCross(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(QColor::fromRgb(kWhite));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kRed));
    p.drawRect(QRectF(6, 2.5, 4, 11));
    p.drawRect(QRectF(2.5, 6, 11, 4));
}

// The label box (4, 5.5, 8, 9) sits in the wide lower part of the triangle, where a 10 px mark
// fits; an empty mark draws only the triangle.
void DrawTriangle(QPainter& p, QColor fill, const QString& mark) {
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawPolygon(Poly({{8, 0.8}, {15.5, 14.8}, {0.5, 14.8}}));
    if (!mark.isEmpty()) {
        DrawSymbolLabel(p, QRectF(4, 5.5, 8, 9), mark, 10);
    }
}

// The straight top edge and two quadratic sides meet at the point (8, 15.5); the "P" is filled
// yellow instead of the default white.
void DrawShield(QPainter& p, QColor fill) {
    QPainterPath shield;
    shield.moveTo(8, 0.5);
    shield.lineTo(14.5, 2.5);
    shield.quadTo(14.5, 11.5, 8, 15.5);
    shield.quadTo(1.5, 11.5, 1.5, 2.5);
    shield.closeSubpath();
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawPath(shield);
    DrawSymbolLabel(p, QRectF(3, 2, 10, 10), QStringLiteral("P"), 10, kYellow);
}

// Monitor frame with a fixed light-blue screen, then a neck and a base in the frame colour.
void DrawComputer(QPainter& p, QColor frame) {
    p.setPen(Outline());
    p.setBrush(frame);
    p.drawRoundedRect(QRectF(1, 1.5, 14, 10), 1, 1);
    p.setBrush(QColor(0x8f, 0xd0, 0xf5));
    p.drawRect(QRectF(2.8, 3.2, 10.4, 6.6));
    p.setBrush(frame);
    p.drawRect(QRectF(6.5, 11.5, 3, 2));
    p.drawRect(QRectF(3.5, 13.5, 9, 1.8));
}

void DrawLaptop(QPainter& p, QColor frame) {
    p.setPen(Outline());
    p.setBrush(frame);
    p.drawRect(QRectF(2.5, 2.5, 11, 8));
    p.setBrush(QColor(0x8f, 0xd0, 0xf5));
    p.drawRect(QRectF(4, 4, 8, 5));
    p.setBrush(frame);
    p.drawPolygon(Poly({{2.5, 10.5}, {13.5, 10.5}, {15.5, 14}, {0.5, 14}}));
}

// The black nose triangle shares the body's apex at (8, 0.5).
void DrawShuttle(QPainter& p, QColor fill) {
    p.setPen(Outline(0.9));
    p.setBrush(fill);
    p.drawPolygon(Poly({{8, 0.5},
                        {10, 4},
                        {10, 9},
                        {14.5, 13.5},
                        {14.5, 15},
                        {1.5, 15},
                        {1.5, 13.5},
                        {6, 9},
                        {6, 4}}));
    p.setBrush(QColor::fromRgb(kBlack));
    p.drawPolygon(Poly({{8, 0.5}, {9.3, 2.8}, {6.7, 2.8}}));
}

// The almond outline is two quadratic curves through (0.5, 8) and (15.5, 8), filled white, with
// the iris in `colour` and an ink pupil.
void DrawEye(QPainter& p, QColor iris) {
    QPainterPath eye;
    eye.moveTo(0.5, 8);
    eye.quadTo(8, -1, 15.5, 8);
    eye.quadTo(8, 17, 0.5, 8);
    p.setPen(Outline());
    p.setBrush(QColor::fromRgb(kWhite));
    p.drawPath(eye);
    p.setBrush(iris);
    p.drawEllipse(QPointF(8, 8), 3.3, 3.3);
    p.setBrush(QColor::fromRgb(kInk));
    p.drawEllipse(QPointF(8, 8), 1.4, 1.4);
}

// The second pennant is drawn only when `two` is set; DrawSymbolGlyph sets it only for code 'g' on
// the alternate table.
void DrawFlag(QPainter& p, QColor fill, bool two) {
    p.setPen(Outline());
    p.drawLine(QPointF(2.5, 1), QPointF(2.5, 15.5));
    p.setBrush(fill);
    p.drawPolygon(Poly({{2.5, 1.5}, {14.5, 4.5}, {2.5, 7.5}}));
    if (two) {
        p.drawPolygon(Poly({{2.5, 8}, {14.5, 11}, {2.5, 14}}));
    }
}

// Two half arcs of the same rectangle make the ring. Two quarter arcs from offset rectangles make
// the trailing arms, all in a 2.6-wide stroke of the fill colour; the white eye goes on top.
void DrawHurricane(QPainter& p, QColor fill) {
    p.setPen(QPen(fill, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3.5, 3.5, 9, 9), 0, 180 * 16);
    p.drawArc(QRectF(3.5, 3.5, 9, 9), 180 * 16, 180 * 16);
    p.drawArc(QRectF(-1.5, 0.5, 10, 8), 270 * 16, 90 * 16);
    p.drawArc(QRectF(7.5, 7.5, 10, 8), 90 * 16, 90 * 16);
    p.setPen(Outline());
    p.setBrush(QColor::fromRgb(kWhite));
    p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
}

// Six vertices at 60-degree steps with radius 7, starting at angle 0, the point (15, 8). This
// leaves flat edges at the top and bottom (y ≈ 1.94 and 14.06). The outline is drawn in the fill
// colour over white.
void DrawVortac(QPainter& p, QColor fill) {
    QPolygonF hexagon;
    for (int i = 0; i < 6; ++i) {
        const qreal angle = i * M_PI / 3;
        hexagon << QPointF(8 + 7 * std::cos(angle), 8 + 7 * std::sin(angle));
    }
    p.setPen(QPen(fill, 1.6));
    p.setBrush(QColor::fromRgb(kWhite));
    p.drawPolygon(hexagon);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
}

void DrawGrid(QPainter& p, QColor fill) {
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor::fromRgb(kWhite), 1.0));
    // Lines at 5.8 and 10.2 split the 13-unit square (1.5 to 14.5) into three near-equal bands
    // each way.
    for (qreal v : {5.8, 10.2}) {
        p.drawLine(QPointF(v, 2), QPointF(v, 14));
        p.drawLine(QPointF(2, v), QPointF(14, v));
    }
}

// Fork: a handle at x 5.5, tines at 4 and 7, and a lower half arc joining them. Knife: a handle at
// 10.5 and a chord spanning 90 to 270 degrees, which is the left half of its ellipse, as the
// blade.
void DrawRestaurant(QPainter& p, QColor fill) {
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(QColor::fromRgb(kWhite), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5, 3.5), QPointF(5.5, 12.5));
    p.drawLine(QPointF(4, 3.5), QPointF(4, 6.5));
    p.drawLine(QPointF(7, 3.5), QPointF(7, 6.5));
    p.drawArc(QRectF(4, 4.5, 3, 3), 180 * 16, 180 * 16);
    p.drawLine(QPointF(10.5, 3.5), QPointF(10.5, 12.5));
    p.drawChord(QRectF(9.2, 3.5, 2.8, 5), 90 * 16, 180 * 16);
}

// The colour is picked by code modulo 8: 'A' (65) gives index 1, kGreen, and 'B' (66) gives
// kOrange. The alternate table gets a circle and the primary a rounded square, labelled with the
// code's own character at 11 px.
void DrawFallback(QPainter& p, bool alternate, int code) {
    const QColor fill = QColor::fromRgb(kPalette[static_cast<size_t>(code) % kPalette.size()]);
    p.setPen(Outline());
    p.setBrush(fill);
    if (alternate) {
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    } else {
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    }
    DrawSymbolLabel(p, QRectF(0, 0, 16, 16), QString(QChar(code)), 11);
}

}  // namespace

// Each enumerator has a case, and with no default a value outside the enum draws nothing. The
// painter's pen and brush are not restored. `text` is used only by Badge, Circle and Diamond, and
// `code` and `alternate` only by Fallback and Flag.
void DrawSymbolGlyph(QPainter& p, SymbolGlyph glyph, QColor colour, const QString& text, int code,
                     bool alternate) {
    switch (glyph) {
        case SymbolGlyph::Fallback:
            DrawFallback(p, alternate, code);
            break;
        case SymbolGlyph::Badge:
            p.setPen(Outline());
            p.setBrush(colour);
            p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
            if (!text.isEmpty()) {
                // Label size follows the text length through LabelSize.
                DrawSymbolLabel(p, QRectF(0, 0, 16, 16), text, LabelSize(text));
            }
            break;
        case SymbolGlyph::Circle:
            p.setPen(Outline());
            p.setBrush(colour);
            p.drawEllipse(QRectF(1, 1, 14, 14));
            if (!text.isEmpty()) {
                // Circle labels are always 10 px and filled blue, which shows against the light
                // disc fills.
                DrawSymbolLabel(p, QRectF(0, 0, 16, 16), text, 10, kBlue);
            }
            break;
        case SymbolGlyph::Car:
            DrawCar(p, colour, false);
            break;
        case SymbolGlyph::PoliceCar:
            DrawCar(p, colour, true);
            break;
        case SymbolGlyph::Truck:
            DrawTruck(p, colour, 2, false);
            break;
        case SymbolGlyph::LongTruck:
            DrawTruck(p, colour, 3, false);
            break;
        case SymbolGlyph::FireTruck:
            DrawTruck(p, colour, 3, true);
            break;
        case SymbolGlyph::Van:
            DrawVan(p, colour, false);
            break;
        case SymbolGlyph::Ambulance:
            DrawVan(p, colour, true);
            break;
        case SymbolGlyph::Bus:
            DrawBus(p, colour);
            break;
        case SymbolGlyph::Motorcycle:
            DrawMotorcycle(p, colour);
            break;
        case SymbolGlyph::Bicycle:
            DrawBicycle(p, colour);
            break;
        case SymbolGlyph::Jogger:
            DrawJogger(p, colour);
            break;
        case SymbolGlyph::House:
            DrawHouse(p, colour, false);
            break;
        case SymbolGlyph::YagiHouse:
            DrawHouse(p, colour, true);
            break;
        case SymbolGlyph::Building:
            DrawBuilding(p, colour);
            break;
        case SymbolGlyph::Tent:
            DrawTent(p, colour);
            break;
        case SymbolGlyph::Star:
            DrawStar(p, colour);
            break;
        case SymbolGlyph::Diamond:
            p.setPen(Outline());
            p.setBrush(colour);
            p.drawPolygon(Poly({{8, 0.5}, {15.5, 8}, {8, 15.5}, {0.5, 8}}));
            if (!text.isEmpty()) {
                DrawSymbolLabel(p, QRectF(0, 0, 16, 16), text, LabelSize(text));
            }
            break;
        case SymbolGlyph::Weather:
            DrawWeather(p, colour);
            break;
        case SymbolGlyph::Cloud:
            DrawCloud(p, colour);
            break;
        case SymbolGlyph::SmallPlane:
            DrawSmallPlane(p, colour);
            break;
        case SymbolGlyph::Jet:
            DrawJet(p, colour);
            break;
        case SymbolGlyph::Helicopter:
            DrawHelicopter(p, colour);
            break;
        case SymbolGlyph::Glider:
            DrawGlider(p, colour);
            break;
        case SymbolGlyph::Balloon:
            DrawBalloon(p, colour);
            break;
        case SymbolGlyph::PowerBoat:
            DrawBoat(p, colour, false, false);
            break;
        case SymbolGlyph::Sailboat:
            DrawBoat(p, colour, true, false);
            break;
        case SymbolGlyph::Canoe:
            DrawBoat(p, colour, false, true);
            break;
        case SymbolGlyph::Tower:
            DrawTower(p, colour);
            break;
        case SymbolGlyph::Dish:
            DrawDish(p, colour);
            break;
        case SymbolGlyph::RedCross:
            DrawRedCross(p);
            break;
        case SymbolGlyph::Emergency:
            DrawTriangle(p, colour, QStringLiteral("!"));
            break;
        case SymbolGlyph::Triangle:
            DrawTriangle(p, colour, QString());
            break;
        case SymbolGlyph::Dot:
            p.setPen(Outline());
            p.setBrush(colour);
            p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
            break;
        case SymbolGlyph::XMark:
            // Two passes: a 4.2-wide ink stroke, then a 2.4-wide coloured one along the same
            // lines, leaving a 0.9-unit dark rim on each side.
            p.setPen(QPen(QColor::fromRgb(kInk), 4.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 3), QPointF(13, 13));
            p.drawLine(QPointF(13, 3), QPointF(3, 13));
            p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 3), QPointF(13, 13));
            p.drawLine(QPointF(13, 3), QPointF(3, 13));
            break;
        case SymbolGlyph::Flame: {
            // Four cubic segments form the flame with a notch on the left; a yellow oval without a
            // pen marks the hot core at the base.
            QPainterPath flame;
            flame.moveTo(8, 0.5);
            flame.cubicTo(16, 7, 15, 15.5, 8, 15.5);
            flame.cubicTo(1, 15.5, 0, 8, 5, 4.5);
            flame.cubicTo(5, 7.5, 6.5, 8.5, 7.5, 8);
            flame.cubicTo(6, 5, 7, 2.5, 8, 0.5);
            p.setPen(Outline());
            p.setBrush(colour);
            p.drawPath(flame);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(kYellow));
            p.drawEllipse(QRectF(5.5, 9.5, 5, 5.2));
            break;
        }
        case SymbolGlyph::Shield:
            DrawShield(p, colour);
            break;
        case SymbolGlyph::Computer:
            DrawComputer(p, colour);
            break;
        case SymbolGlyph::Laptop:
            DrawLaptop(p, colour);
            break;
        case SymbolGlyph::Train:
            DrawTrain(p, colour);
            break;
        case SymbolGlyph::Shuttle:
            DrawShuttle(p, colour);
            break;
        case SymbolGlyph::Eye:
            DrawEye(p, colour);
            break;
        case SymbolGlyph::Flag:
            DrawFlag(p, colour, alternate && code == 'g');
            break;
        case SymbolGlyph::Hurricane:
            DrawHurricane(p, colour);
            break;
        case SymbolGlyph::Vortac:
            DrawVortac(p, colour);
            break;
        case SymbolGlyph::Grid:
            DrawGrid(p, colour);
            break;
        case SymbolGlyph::Restaurant:
            DrawRestaurant(p, colour);
            break;
    }
}

}  // namespace vuzeve
