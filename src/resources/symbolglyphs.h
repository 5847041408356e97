#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

class QPainter;
class QRectF;

namespace vuzeve {

// The drawings the symbol icons are made of, each on a 16 x 16 grid (the caller scales the
// painter to the icon size).
enum class SymbolGlyph : uint8_t {
    Fallback,
    Badge,  // rounded square with a short text
    Car,
    PoliceCar,
    Truck,
    LongTruck,
    FireTruck,
    Van,
    Ambulance,
    Bus,
    Motorcycle,
    Bicycle,
    Jogger,
    House,
    YagiHouse,
    Building,
    Tent,
    Star,
    Diamond,
    Weather,
    Cloud,
    SmallPlane,
    Jet,
    Helicopter,
    Glider,
    Balloon,
    PowerBoat,
    Sailboat,
    Canoe,
    Tower,
    Dish,
    RedCross,
    Emergency,
    Triangle,
    Circle,
    Dot,
    XMark,
    Flame,
    Shield,
    Computer,
    Laptop,
    Train,
    Shuttle,
    Eye,
    Flag,
    Hurricane,
    Vortac,
    Grid,
    Restaurant,
};

// The colours of the symbol art.
namespace symbolcolour {
inline constexpr QRgb kRed = 0xffd62828;
inline constexpr QRgb kBlue = 0xff1f5fbf;
inline constexpr QRgb kSky = 0xff2f8fd8;
inline constexpr QRgb kGreen = 0xff2e9e3e;
inline constexpr QRgb kDarkGreen = 0xff1d6b2a;
inline constexpr QRgb kYellow = 0xfff2c12e;
inline constexpr QRgb kOrange = 0xffef7d22;
inline constexpr QRgb kBrown = 0xff9a6a3a;
inline constexpr QRgb kGrey = 0xff8a8f96;
inline constexpr QRgb kBlack = 0xff262626;
inline constexpr QRgb kWhite = 0xfff7f7f7;
inline constexpr QRgb kPurple = 0xff7b4bb7;
inline constexpr QRgb kInk = 0xff161616;
}  // namespace symbolcolour

// Draws one glyph in `colour`; `text` is the short label some glyphs carry. `code` and
// `alternate` choose the colour and shape of the fallback and the variants of a few glyphs.
void DrawSymbolGlyph(QPainter& painter, SymbolGlyph glyph, QColor colour, const QString& text,
                     int code, bool alternate);
// Light text with a dark rim, centred in `box` (grid units).
void DrawSymbolLabel(QPainter& painter, const QRectF& box, const QString& text, int pixelSize,
                     QRgb colour = symbolcolour::kWhite);

}  // namespace vuzeve
