#pragma once

#include "widgets/propertypage.h"

namespace vuzeve {

class ColorButton;
class FontButton;
class Profile;

// The "Monitor" page: the monitor view's colours of own frames and header lines, and its font.
class PropertiesMonitor : public PropertyPage {
    Q_OBJECT
public:
    explicit PropertiesMonitor(Profile& profile, QWidget* parent = nullptr);

    void OnOK() override;

    ColorButton* MyColorButton() const { return m_myColor; }
    ColorButton* HeaderColorButton() const { return m_headColor; }
    FontButton* MonitorFontButton() const { return m_font; }

protected:
    void OnInitDialog() override;

private:
    Profile& m_profile;
    ColorButton* m_myColor = nullptr;
    ColorButton* m_headColor = nullptr;
    FontButton* m_font = nullptr;
};

}  // namespace vuzeve
