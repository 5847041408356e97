#pragma once

#include <QImage>
#include <QPixmap>

class QPainter;
class QRectF;

namespace vuzeve {

// Our own drawings of the APRS symbols: two sheets of 94 icons, the primary table ("/") and the
// alternate one (every other table identifier), index = code - 33. Each icon is drawn with
// QPainter from a short description at 16 x 16 pixels, or 32 x 32 for high-density screens, on
// a transparent background. The sheets are drawn once, at first use, and every icon is cut
// from them once; the map, the station list and the dialogs share them. GUI thread only.
class SymbolArt {
public:
    static constexpr int kIcons = 94;
    static constexpr int kFirstCode = 33;
    static constexpr int kNormalSize = 16;
    static constexpr int kHighDensitySize = 32;

    // The icon of a symbol, 16 x 16 logical pixels; drawn at 32 x 32 when the ratio is above 1.
    // A code outside '!'..'~' gives a grey question mark, never an empty picture.
    static const QPixmap& Icon(int tableChar, int code, qreal devicePixelRatio = 1.0);
    // The same with the table identifier drawn over it when it is an overlay: a letter or digit
    // on an alternate-table symbol ("a".."j" stand for the digits, as compressed positions send
    // them). Other identifiers give Icon().
    static const QPixmap& IconWithOverlay(int tableChar, int code, qreal devicePixelRatio = 1.0);
    // One row of the 94 icons of a table, each `size` x `size` pixels.
    static QImage Sheet(bool alternate, int size);
    // Draws a symbol into any square (large views, printing), straight from its description.
    static void Paint(QPainter& painter, const QRectF& box, int tableChar, int code);
    // The overlay character a table identifier stands for, or 0 when it is none.
    static char OverlayChar(int tableChar);
};

}  // namespace vuzeve
