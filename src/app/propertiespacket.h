#pragma once

#include "widgets/propertypage.h"

class QLineEdit;
class QSpinBox;

namespace vuzeve {

class Profile;
class RadioPortTable;
class TransmitPortList;

// The "Packet" page: own call, digipeater path, transmit ports and the beacon text.
class PropertiesPacket : public PropertyPage {
    Q_OBJECT
public:
    static constexpr int kMaxCall = 9;

    PropertiesPacket(Profile& profile, const RadioPortTable& ports, QWidget* parent = nullptr);

    void OnOK() override;
    // The engine told its ports (again).
    void RefreshPorts();

    QLineEdit* CallEdit() const { return m_call; }
    QLineEdit* ViaEdit() const { return m_via; }
    TransmitPortList* PortList() const { return m_ports; }
    QLineEdit* BeaconTextEdit() const { return m_beaconText; }
    QSpinBox* BeaconEveryBox() const { return m_beaconEvery; }

protected:
    void OnInitDialog() override;

private:
    Profile& m_profile;
    QLineEdit* m_call = nullptr;
    QLineEdit* m_via = nullptr;
    TransmitPortList* m_ports = nullptr;
    QLineEdit* m_beaconText = nullptr;
    QSpinBox* m_beaconEvery = nullptr;
};

}  // namespace vuzeve
