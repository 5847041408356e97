#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "views/thermometergauge.h"

namespace vuzeve {

// A thermometer-style bar gauge: caption, tube with bulb, a three-tick scale and the value
// beside the top of the column. Where everything goes comes from LayOutThermometer; this
// only paints it.
class QELThermometer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 86;
    static constexpr int kDefaultHeight = 135;

    explicit QELThermometer(QWidget* parent = nullptr);

    void SetMinimum(int32_t minimum);
    void SetMaximum(int32_t maximum);
    // The value is moved into the scale when the gauge is painted.
    void SetValue(double value);
    void SetHasValue(bool hasValue);
    void SetDecimals(bool oneDecimal);
    void SetCaption(const QString& caption);
    // Outline, highlight, fill and shade, as 0xBBGGRR.
    void SetColours(const std::array<int32_t, 4>& colours);
    // Everything at once.
    void SetSettings(const ThermometerSettings& settings);
    const ThermometerSettings& Settings() const { return m_settings; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThermometerSettings m_settings;
};

}  // namespace vuzeve
