#pragma once

#include <QPushButton>
#include <cstdint>

namespace vuzeve {

// A button that shows a colour and lets the operator choose another (the colour dialog).
// The colour is held as the settings keep it, 0x00BBGGRR.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(const QString& text, QWidget* parent = nullptr);

    int32_t ColorRef() const { return m_colorRef; }
    void SetColorRef(int32_t value);

Q_SIGNALS:
    void ColorChosen(int32_t value);

private:
    void Choose();

    int32_t m_colorRef = 0;
};

}  // namespace vuzeve
