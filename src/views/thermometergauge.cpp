/*
 * Works out, from a thermometer's settings and its rectangle, every position a painter needs: the
 * tube, the mercury column, the three ticks and labels, the caption and the value text.
 * ClampToScale and MercuryLevel turn the value into a column height, LayOutThermometer places
 * everything relative to the rectangle's edges, and FormatGaugeValue gives the value text. The
 * result is plain data, and nothing here paints.
 */
#include "views/thermometergauge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vuzeve {

namespace {

constexpr int kCaptionTop = 2;
constexpr int kCaptionBottom = 14;
constexpr int kCaptionInset = 5;
constexpr int kTubeInset = 20;
constexpr int kTubeTop = 15;
constexpr int kTickLeftInset = 37;
constexpr int kTickRightInset = 33;
constexpr int kLabelInset = 40;
constexpr int kLabelHalf = 6;
constexpr int kValueBand = 12;
// The value text stops short of the tube's glass.
constexpr int kValueInset = 26;

}  // namespace

std::string FormatGaugeValue(double value, bool oneDecimal) {
    char text[64];
    std::snprintf(text, sizeof text, oneDecimal ? "%.1f" : "%.0f", value);
    return text;
}

double ClampToScale(double value, int32_t minimum, int32_t maximum) {
    // A NaN would make every comparison in std::clamp false, so it is placed at the scale's bottom
    // instead.
    if (std::isnan(value)) {
        return minimum;
    }
    // Raising the upper bound to at least the lower one meets std::clamp's precondition. With
    // minimum 10 and maximum 5, every value becomes 10.
    return std::clamp(value, static_cast<double>(minimum),
                      static_cast<double>(std::max(minimum, maximum)));
}

int MercuryLevel(double clampedValue, int32_t minimum, int32_t maximum, int height) {
    const double span = static_cast<double>(maximum) - minimum;
    // The scale's pixel length is the height less the spare pixels above the first tick and below
    // the last.
    const int scale = height - ThermometerLayout::kScaleSpare;
    if (span <= 0.0 || scale <= 0) {
        return 0;
    }
    // With a scale of 0 to 100 and a height of 235, the scale is 200 pixels, and a value of 37.5
    // gives 75 pixels (truncated toward zero).
    return static_cast<int>((clampedValue - minimum) * scale / span);
}

ThermometerLayout LayOutThermometer(const ThermometerSettings& settings, const GaugeRect& rect) {
    ThermometerLayout layout;
    const int h = rect.Height();
    layout.value = ClampToScale(settings.value, settings.minimum, settings.maximum);
    layout.level =
        settings.hasValue ? MercuryLevel(layout.value, settings.minimum, settings.maximum, h) : 0;
    layout.scaleBottom = rect.bottom - ThermometerLayout::kScaleBottomInset;
    layout.mercuryTop = layout.scaleBottom - layout.level;
    layout.tubeX = rect.right - kTubeInset;
    layout.tubeTop = rect.top + kTubeTop;
    layout.caption = {rect.top + kCaptionTop, rect.top + kCaptionBottom, rect.right - kCaptionInset,
                      settings.caption};

    layout.tickLeft = rect.right - kTickLeftInset;
    layout.tickRight = rect.right - kTickRightInset;
    const int scaleTop = rect.top + ThermometerLayout::kScaleTopInset;
    // For a rectangle with top 0 and height 235: scaleTop is 24, middle is 24 + 100 = 124, and
    // scaleBottom is 224.
    const int middle = scaleTop + (h - ThermometerLayout::kScaleSpare) / 2;
    layout.tickY = {layout.scaleBottom, scaleTop, middle};
    const int labelRight = rect.right - kLabelInset;
    // Computed in 64 bits so that extreme int32 bounds cannot overflow. Integer division
    // truncates: -4..158 gives 162 / 2 - 4 = 77.
    const int64_t half = (int64_t{settings.maximum} - settings.minimum) / 2 + settings.minimum;
    layout.labels = {
        GaugeTextBand{rect.bottom - 17, rect.bottom - 6, labelRight,
                      std::to_string(settings.minimum)},
        GaugeTextBand{rect.top + 18, rect.top + 30, labelRight, std::to_string(settings.maximum)},
        GaugeTextBand{middle - kLabelHalf, middle + kLabelHalf, labelRight, std::to_string(half)},
    };

    // Beside the top of the column: above it while the column is low, below it once the
    // column stands above half the scale, so the text never leaves the scale.
    const bool high = 2 * layout.level > h - ThermometerLayout::kScaleSpare;
    // With a 200-pixel scale and a level of 120, the band starts just under mercuryTop. With a
    // level of 80, the band ends just above it.
    const int bandTop = high ? layout.mercuryTop + 1 : layout.mercuryTop - kValueBand - 1;
    layout.valueText = {
        bandTop, bandTop + kValueBand, rect.right - kValueInset,
        settings.hasValue ? FormatGaugeValue(layout.value, settings.oneDecimal) : std::string()};
    // A label counts as covered when its band and the value band overlap, each top lying above the
    // other's bottom. Without a value, no label is covered.
    for (size_t i = 0; i < layout.labels.size(); ++i) {
        layout.labelCovered[i] = settings.hasValue &&
                                 layout.labels[i].top < layout.valueText.bottom &&
                                 layout.valueText.top < layout.labels[i].bottom;
    }
    return layout;
}

}  // namespace vuzeve
