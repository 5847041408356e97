#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vuzeve {

// A rectangle in widget pixels, edges as the painter gives them (right and bottom are the
// last column and row plus one).
struct GaugeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Height() const { return bottom - top; }
};

// A one-line text band from `top` to `bottom`, its text right-aligned at `right`.
struct GaugeTextBand {
    int top = 0;
    int bottom = 0;
    int right = 0;
    std::string text;
};

// What a thermometer gauge shows: a scale, a value, a caption and its four colours (0xBBGGRR:
// outline, highlight, fill, shade of the glass and the mercury).
struct ThermometerSettings {
    static constexpr std::array<int32_t, 4> kDefaultColours = {0x22158F, 0xAAA5FF, 0x145FFB,
                                                               0x113CC7};

    int32_t minimum = 0;
    int32_t maximum = 100;
    double value = 0.0;
    // False for a reading the station never sent: no mercury column and no value text.
    bool hasValue = true;
    bool oneDecimal = false;  // "%.1f" instead of "%.0f"
    std::string caption = "Temperature";
    std::array<int32_t, 4> colours = kDefaultColours;

    friend bool operator==(const ThermometerSettings&, const ThermometerSettings&) = default;
};

// Where everything of a thermometer goes in its rectangle; the widget only paints this.
struct ThermometerLayout {
    // The first scale tick sits 24 pixels below the top, the last 11 above the bottom.
    static constexpr int kScaleTopInset = 24;
    static constexpr int kScaleBottomInset = 11;
    static constexpr int kScaleSpare = kScaleTopInset + kScaleBottomInset;

    double value = 0.0;  // clamped into the scale
    int level = 0;       // mercury height above the scale's bottom, pixels
    int mercuryTop = 0;  // y of the top of the mercury column
    int scaleBottom = 0;
    int tubeX = 0;    // centre line of the tube
    int tubeTop = 0;  // top end of the glass
    int tickLeft = 0;
    int tickRight = 0;
    GaugeTextBand caption;
    // Ticks and labels: minimum, maximum, middle.
    std::array<int, 3> tickY{};
    std::array<GaugeTextBand, 3> labels{};
    // A label the value text stands over is left out rather than half hidden.
    std::array<bool, 3> labelCovered{};
    GaugeTextBand valueText;  // empty text when there is no value
};

// "%.0f" or "%.1f".
std::string FormatGaugeValue(double value, bool oneDecimal);
// The value moved into [minimum, maximum].
double ClampToScale(double value, int32_t minimum, int32_t maximum);
// Mercury height in pixels for a gauge `height` pixels tall; 0 for an empty scale.
int MercuryLevel(double clampedValue, int32_t minimum, int32_t maximum, int height);
ThermometerLayout LayOutThermometer(const ThermometerSettings& settings, const GaugeRect& rect);

}  // namespace vuzeve
