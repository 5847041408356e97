#pragma once

#include <QComboBox>
#include <string_view>

namespace vuzeve {

class Profile;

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

    // Selects the symbol stored as "POSICONTABLE" (0 primary, 1 alternate) and "POSICON" (its
    // index) in `section`.
    void Load(const Profile& profile, std::string_view section, int defaultIndex);
    // Stores the selected symbol the same way; nothing while no item is selected.
    void Store(Profile& profile, std::string_view section) const;
};

}  // namespace vuzeve
