#pragma once

#include "views/dlgstationbase.h"

namespace vuzeve {

// The details of a fixed station, digipeater, internet station or object: its symbol and the
// common fields, filled once when it opens.
class DlgStationStatic : public DlgStationBase {
    Q_OBJECT
public:
    DlgStationStatic(CVuzeveDoc& doc, const Station& station, QWidget* parent = nullptr);
};

}  // namespace vuzeve
