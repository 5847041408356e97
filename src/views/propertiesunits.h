#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "settings/settingsvalues.h"
#include "widgets/propertypage.h"

class QComboBox;

namespace vuzeve {

class Profile;

// The "Units" page: the units of speed, length, temperature, altitude, coordinates and rain
// the views show values in.
class PropertiesUnits : public PropertyPage {
    Q_OBJECT
public:
    explicit PropertiesUnits(Profile& profile, QWidget* parent = nullptr);

    void OnOK() override;

    // The choice of a unit setting ("SPEED_FORMAT", …), or null.
    QComboBox* Choice(std::string_view key) const;

protected:
    void OnInitDialog() override;

private:
    struct Row {
        std::string_view key;
        int32_t defaultCode;
        QComboBox* box;
    };

    Profile& m_profile;
    std::vector<Row> m_rows;
};

}  // namespace vuzeve
