#pragma once

#include "widgets/propertypage.h"

class QLineEdit;
class QSpinBox;

namespace vuzeve {

class Profile;

// The "VARAR" page: where the packet engine is reached (used from the next start).
class PropertyVARAR : public PropertyPage {
    Q_OBJECT
public:
    explicit PropertyVARAR(Profile& profile, QWidget* parent = nullptr);

    void OnOK() override;

    QLineEdit* HostEdit() const { return m_host; }
    QSpinBox* PortBox() const { return m_port; }

protected:
    void OnInitDialog() override;

private:
    Profile& m_profile;
    QLineEdit* m_host = nullptr;
    QSpinBox* m_port = nullptr;
};

}  // namespace vuzeve
