#pragma once

#include "widgets/propertypage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace vuzeve {

class Profile;
class RadioPortTable;
class SymbolComboBox;
class TransmitPortList;

// The "GPS" page: the GPS receiver's serial port (or gpsd) and speed, and the moving-station
// beacon's call, period, distance, symbol, transmit ports and path.
class PropertiesGPS : public PropertyPage {
    Q_OBJECT
public:
    // What the port box offers besides the serial ports found: the local gpsd.
    static constexpr const char* kGpsd = "gpsd";

    PropertiesGPS(Profile& profile, const RadioPortTable& ports, QWidget* parent = nullptr);

    void OnOK() override;
    void RefreshPorts();

    QComboBox* SerialBox() const { return m_serial; }
    QComboBox* BaudBox() const { return m_baud; }
    QLineEdit* CallEdit() const { return m_call; }
    QSpinBox* EveryBox() const { return m_every; }
    QSpinBox* DistanceBox() const { return m_distance; }
    QLabel* DistanceUnit() const { return m_unit; }
    SymbolComboBox* SymbolBox() const { return m_symbol; }
    TransmitPortList* PortList() const { return m_ports; }
    QLineEdit* ViaEdit() const { return m_via; }

protected:
    void OnInitDialog() override;

private:
    Profile& m_profile;
    QComboBox* m_serial = nullptr;
    QComboBox* m_baud = nullptr;
    QLineEdit* m_call = nullptr;
    QSpinBox* m_every = nullptr;
    QSpinBox* m_distance = nullptr;
    QLabel* m_unit = nullptr;
    SymbolComboBox* m_symbol = nullptr;
    TransmitPortList* m_ports = nullptr;
    QLineEdit* m_via = nullptr;
};

}  // namespace vuzeve
