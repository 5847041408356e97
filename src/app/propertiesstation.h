/*
 * Declares the Station settings page. The constructor builds the widgets once, and the
 * PropertyPage hooks OnInitDialog and OnOK fill them from the profile and write them back to it.
 */
#pragma once

#include "widgets/propertypage.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace vuzeve {

class Profile;
class QELFULLMASK;
class SymbolComboBox;

// The "Station" page: the own position (masked entry), symbol, comment, beacon period and
// the optional power, height, gain and directivity of the station.
class PropertiesStation : public PropertyPage {
    Q_OBJECT
public:
    explicit PropertiesStation(Profile& profile, QWidget* parent = nullptr);

    void OnOK() override;

    // The accessors hand out the page's own widgets, which are parented to the page and live as
    // long as it does.
    QELFULLMASK* LatitudeEdit() const { return m_latitude; }
    QELFULLMASK* LongitudeEdit() const { return m_longitude; }
    SymbolComboBox* SymbolBox() const { return m_symbol; }
    QLineEdit* CommentEdit() const { return m_comment; }
    QSpinBox* EveryBox() const { return m_every; }
    QSpinBox* PowerBox() const { return m_power; }
    QSpinBox* HeightBox() const { return m_height; }
    QSpinBox* GainBox() const { return m_gain; }
    QComboBox* DirectivityBox() const { return m_directivity; }

protected:
    void OnInitDialog() override;

private:
    // Referenced, not owned: the profile must outlive the page.
    Profile& m_profile;
    // Set in the constructor and not replaced afterwards.
    QELFULLMASK* m_latitude = nullptr;
    QELFULLMASK* m_longitude = nullptr;
    SymbolComboBox* m_symbol = nullptr;
    QLineEdit* m_comment = nullptr;
    QSpinBox* m_every = nullptr;
    QSpinBox* m_power = nullptr;
    QSpinBox* m_height = nullptr;
    QSpinBox* m_gain = nullptr;
    QComboBox* m_directivity = nullptr;
};

}  // namespace vuzeve
