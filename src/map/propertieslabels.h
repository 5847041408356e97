/*
 * Declares the Labels property page, which edits station label appearance, coverage drawing,
 * station expiry and the first-time balloon in a Profile. OnInitDialog fills the widgets from the
 * profile, and OnOK writes them back.
 */
#pragma once

#include "widgets/propertypage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;

namespace vuzeve {

class ColorButton;
class FontButton;
class Profile;

// The "Labels" page: how station labels look on the maps, coverage circles, station expiry
// and the first-time balloon.
class PropertiesLabels : public PropertyPage {
    Q_OBJECT
public:
    explicit PropertiesLabels(Profile& profile, QWidget* parent = nullptr);

    void OnOK() override;

    // Each accessor returns a widget that the constructor creates with the page as its parent, so
    // none of them is null once the page is constructed.
    ColorButton* TextColorButton() const { return m_textColor; }
    ColorButton* BackColorButton() const { return m_backColor; }
    FontButton* LabelFontButton() const { return m_font; }
    QComboBox* BorderBox() const { return m_border; }
    QButtonGroup* Orientation() const { return m_orientation; }
    QCheckBox* CoverageCheck() const { return m_coverage; }
    QSpinBox* ExpireBox() const { return m_expire; }
    QCheckBox* BalloonCheck() const { return m_balloon; }

protected:
    void OnInitDialog() override;

private:
    // Held by reference, so the Profile must outlive the page.
    Profile& m_profile;
    ColorButton* m_textColor = nullptr;
    ColorButton* m_backColor = nullptr;
    FontButton* m_font = nullptr;
    QComboBox* m_border = nullptr;
    QButtonGroup* m_orientation = nullptr;
    QCheckBox* m_coverage = nullptr;
    QSpinBox* m_expire = nullptr;
    QCheckBox* m_balloon = nullptr;
};

}  // namespace vuzeve
