/*
 * Keeps a picture's natural and displayed sizes and works out the scroll positions that go with
 * size changes. MapZoom's steps first read the percentages back from the sizes through MulDiv,
 * then step them and rebuild the sizes, so FitToWindow only needs to set the sizes.
 * PanScrollPosition and ZoomCentre are pure functions of what the view passes in. ZoomPlace alone
 * remembers a place from one step to the next.
 */
#include "map/mapzoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vuzeve {

namespace {

// number × numerator / denominator rounded to the nearest integer (halves away from zero),
// computed wide and clamped to int.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return 0;
    }
    const int64_t product = static_cast<int64_t>(number) * numerator;
    int64_t half = denominator / 2;
    // The half takes the result's sign, so integer division, which truncates toward zero, rounds
    // halves away from zero: 5 × 1 / 2 gives 3, and -5 × 1 / 2 gives -3.
    if ((product < 0) != (denominator < 0)) {
        half = -half;
    }
    const int64_t result = (product + half) / denominator;
    return static_cast<int>(std::clamp<int64_t>(result, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

void MapZoom::Reset(PixelSize natural) {
    m_natural = natural;
    m_displayed = natural;
    m_horizontalPercent = 100;
    m_verticalPercent = 100;
}

void MapZoom::Step(int delta) {
    if (!HasPicture()) {
        return;
    }
    // Zooming out, 15 % becomes max(5, min(15, 10)) = 10 %, and 7 % becomes max(-3, 7) = 7 %, left
    // as it is.
    auto next = [delta](int percent) {
        if (delta > 0) {
            // A percentage at or above the stop stays put, but below it any step is taken, so 495
            // % goes to 505 %.
            return percent < kStopPercent ? percent + delta : percent;
        }
        // The floor never raises a percentage that already lies below it: zooming out must
        // not enlarge a picture fitted to a small window.
        return std::max(percent + delta, std::min(percent, kMinimumPercent));
    };
    // The percentages come from the displayed size. For example, a 2000-pixel width fitted to 730
    // pixels reads as 37 %, and zooming in gives 47 %, which is 940 pixels.
    m_horizontalPercent = next(MulDiv(m_displayed.width, 100, m_natural.width));
    m_verticalPercent = next(MulDiv(m_displayed.height, 100, m_natural.height));
    // At least one pixel each way, so a step never leaves the displayed size empty.
    m_displayed.width = std::max(1, MulDiv(m_natural.width, m_horizontalPercent, 100));
    m_displayed.height = std::max(1, MulDiv(m_natural.height, m_verticalPercent, 100));
}

void MapZoom::ZoomIn() {
    Step(kStepPercent);
}

void MapZoom::ZoomOut() {
    Step(-kStepPercent);
}

void MapZoom::OriginalSize() {
    if (HasPicture()) {
        // Reset also puts both percentages back to 100.
        Reset(m_natural);
    }
}

void MapZoom::FitToWindow(PixelSize client) {
    if (!HasPicture() || client.IsEmpty()) {
        return;
    }
    const double pw = m_natural.width;
    const double ph = m_natural.height;
    const double pictureAspect = pw / ph;
    const double clientAspect = static_cast<double>(client.width) / client.height;
    // The picture fills the width when its shape is wider than the client's, otherwise the height;
    // 2048 × 1024 in 800 × 600 becomes 800 × 400.
    if (pictureAspect > clientAspect) {
        m_displayed = {client.width, static_cast<int>(ph / pw * client.width)};
    } else if (pictureAspect < clientAspect) {
        m_displayed = {static_cast<int>(pw / ph * client.height), client.height};
    } else {
        m_displayed = client;
    }
    m_displayed.width = std::max(1, m_displayed.width);
    m_displayed.height = std::max(1, m_displayed.height);
}

PixelPoint PanScrollPosition(PixelPoint scroll, PixelPoint last, PixelPoint now, PixelSize content,
                             PixelSize viewport) {
    // Content smaller than the viewport gives a range of 0, which pins that axis at 0.
    const int maxX = std::max(0, content.width - viewport.width);
    const int maxY = std::max(0, content.height - viewport.height);
    // The sum is computed in 64 bits, so extreme values cannot overflow before the clamp; moving
    // the mouse 5 pixels right lowers the scroll by 5.
    const int64_t x = static_cast<int64_t>(scroll.x) + last.x - now.x;
    const int64_t y = static_cast<int64_t>(scroll.y) + last.y - now.y;
    return {static_cast<int>(std::clamp<int64_t>(x, 0, maxX)),
            static_cast<int>(std::clamp<int64_t>(y, 0, maxY))};
}

PixelPoint ZoomCentre(PixelSize displayed, PixelSize viewport) {
    // Half the visible extent gives the middle; for a picture smaller than the viewport, that is
    // the middle of the picture itself.
    return {std::max(0, std::min(displayed.width, viewport.width)) / 2,
            std::max(0, std::min(displayed.height, viewport.height)) / 2};
}

namespace {

// Pixels are taken at their middle: the place of pixel p is (p + 0.5) / size.
double FractionAt(int scroll, int point, int size) {
    // Pixel 0 of a 100-pixel picture sits at 0.005; points off the picture clamp to 0 or 1, the
    // nearest edge.
    return size > 0 ? std::clamp((static_cast<double>(scroll) + point + 0.5) / size, 0.0, 1.0)
                    : 0.0;
}

int ScrollToPut(double fraction, int point, int size, int viewport) {
    const int maximum = std::max(0, size - viewport);
    // This is the inverse of FractionAt: the scroll that puts the fraction's pixel under `point`,
    // rounded to a whole pixel and then held within the scroll range.
    const double target = std::nearbyint(fraction * size - 0.5 - point);
    return static_cast<int>(std::clamp(target, 0.0, static_cast<double>(maximum)));
}

}  // namespace

PixelPoint ZoomPlace::Step(PixelPoint scroll, PixelPoint from, PixelPoint to, PixelSize before,
                           PixelSize after, PixelSize viewport) {
    if (before.IsEmpty() || after.IsEmpty()) {
        // Without two real sizes there is no place to keep, so the memory is dropped and the
        // scroll is only held within range.
        m_known = false;
        return {std::clamp(scroll.x, 0, std::max(0, after.width - viewport.width)),
                std::clamp(scroll.y, 0, std::max(0, after.height - viewport.height))};
    }
    // The remembered place is reused only while the view is still where the last step left it and
    // this step starts from the point where that one ended. Otherwise it is read afresh from the
    // current scroll.
    if (!m_known || scroll != m_scroll || from != m_to) {
        m_x = FractionAt(scroll.x, from.x, before.width);
        m_y = FractionAt(scroll.y, from.y, before.height);
    }
    // Rounding and clamping touch only the returned scroll and never the stored fractions. So
    // zooming out against an edge and back in returns to the same place.
    m_scroll = {ScrollToPut(m_x, to.x, after.width, viewport.width),
                ScrollToPut(m_y, to.y, after.height, viewport.height)};
    m_to = to;
    m_known = true;
    return m_scroll;
}

PixelPoint ZoomScrollPosition(PixelPoint scroll, PixelPoint anchor, PixelSize before,
                              PixelSize after, PixelSize viewport) {
    // A fresh ZoomPlace always reads the place from `scroll`, so nothing carries over between
    // calls.
    return ZoomPlace().Step(scroll, anchor, anchor, before, after, viewport);
}

}  // namespace vuzeve
