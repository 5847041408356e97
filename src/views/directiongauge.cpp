/*
 * Turns a wind direction into the needle's end point and a seven-point arrow outline, in gauge
 * pixels. The end point is exact for the four quarters and uses truncated sine and cosine
 * otherwise. The outline is then built from the unit vector along the needle and its
 * perpendicular, so the arrow follows the truncated end point rather than the exact angle.
 */
#include "views/directiongauge.h"

#include <cmath>
#include <numbers>

namespace vuzeve {

std::optional<DirectionNeedle> NeedleFor(int degrees) {
    if (degrees < 0) {
        return std::nullopt;
    }
    // 360 becomes 0 and 450 becomes 90; negative values were already turned away above.
    const int d = degrees % 360;
    DirectionNeedle needle;
    constexpr int cx = DirectionNeedle::kCentreX;
    constexpr int cy = DirectionNeedle::kCentreY;
    constexpr int length = DirectionNeedle::kLength;
    // The quarters exactly: sin and cos of them are not exact in floating point.
    switch (d) {
        case 0:
            needle.endX = cx;
            needle.endY = cy - length;
            break;
        case 90:
            needle.endX = cx + length;
            needle.endY = cy;
            break;
        case 180:
            needle.endX = cx;
            needle.endY = cy + length;
            break;
        case 270:
            needle.endX = cx - length;
            needle.endY = cy;
            break;
        default: {
            const double radians = d * std::numbers::pi / 180.0;
            // The casts truncate toward zero. At 45 degrees, 35 × 0.7071 ≈ 24.75, so endX = 47 +
            // 24.75 → 71 and endY = 64 − 24.75 → 39.
            needle.endX = static_cast<int>(cx + length * std::sin(radians));
            needle.endY = static_cast<int>(cy - length * std::cos(radians));
            break;
        }
    }

    // The arrow along the line from the centre to the end point.
    const double dx = needle.endX - cx;
    const double dy = needle.endY - cy;
    const double norm = std::hypot(dx, dy);
    const double ux = dx / norm;
    const double uy = dy / norm;
    const double px = -uy;  // to the right of the direction of travel on screen
    const double py = ux;
    // The head base lies a fifth of the needle back from the tip. At 0 degrees the tip is (47,
    // 29), the unit vector is (0, −1) and the base is (47, 36).
    const double baseX = needle.endX - ux * norm * DirectionNeedle::kHeadShare;
    const double baseY = needle.endY - uy * norm * DirectionNeedle::kHeadShare;
    const double head = DirectionNeedle::kHeadWidth / 2.0;
    const double shaft = DirectionNeedle::kShaftWidth / 2.0;
    using Point = DirectionNeedle::Point;
    needle.outline = {
        Point{cx - px * shaft, cy - py * shaft},
        Point{baseX - px * shaft, baseY - py * shaft},
        Point{baseX - px * head, baseY - py * head},
        Point{static_cast<double>(needle.endX), static_cast<double>(needle.endY)},
        Point{baseX + px * head, baseY + py * head},
        Point{baseX + px * shaft, baseY + py * shaft},
        Point{cx + px * shaft, cy + py * shaft},
    };
    return needle;
}

}  // namespace vuzeve
