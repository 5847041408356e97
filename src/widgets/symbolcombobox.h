#pragma once

#include <QComboBox>

namespace vuzeve {

// The choice of an APRS symbol with its picture: the defined symbols of the primary table,
// then those of the alternate table. An item's value is the symbol index, plus 94 in the
// alternate table.
class SymbolComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit SymbolComboBox(QWidget* parent = nullptr);

    // Selects the item of this value; nothing is selected when there is none.
    void SelectValue(int value);
    // The selected item's value, or -1 when nothing is selected.
    int Value() const;
};

}  // namespace vuzeve
