#include "map/mapzoom.h"

#include <algorithm>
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
    auto next = [delta](int percent) {
        if (delta > 0) {
            return percent < kStopPercent ? percent + delta : percent;
        }
        // The floor never raises a percentage that already lies below it: zooming out must
        // not enlarge a picture fitted to a small window.
        return std::max(percent + delta, std::min(percent, kMinimumPercent));
    };
    m_horizontalPercent = next(MulDiv(m_displayed.width, 100, m_natural.width));
    m_verticalPercent = next(MulDiv(m_displayed.height, 100, m_natural.height));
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
    const int maxX = std::max(0, content.width - viewport.width);
    const int maxY = std::max(0, content.height - viewport.height);
    const int64_t x = static_cast<int64_t>(scroll.x) + last.x - now.x;
    const int64_t y = static_cast<int64_t>(scroll.y) + last.y - now.y;
    return {static_cast<int>(std::clamp<int64_t>(x, 0, maxX)),
            static_cast<int>(std::clamp<int64_t>(y, 0, maxY))};
}

}  // namespace vuzeve
