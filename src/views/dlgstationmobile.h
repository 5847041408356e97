#pragma once

#include "views/dlgstationbase.h"

class QLineEdit;

namespace vuzeve {

// The details of a moving station: its symbol, course, speed and height besides the common
// fields, filled once when it opens, in the units the settings ask for.
class DlgStationMobile : public DlgStationBase {
    Q_OBJECT
public:
    DlgStationMobile(CVuzeveDoc& doc, const Station& station, QWidget* parent = nullptr);

private:
    QLineEdit* m_course;
    QLineEdit* m_speed;
    QLineEdit* m_height;
};

}  // namespace vuzeve
