/*
 * Fills a combo box from the settings' symbol choice list, one item per entry with its drawn
 * picture, its name and its packed value as item data, and converts between that value and the
 * table/index pair kept in a profile section.
 */
#include "widgets/symbolcombobox.h"

#include "aprs/symboltable.h"
#include "base/profile.h"
#include "resources/symbolart.h"
#include "settings/settingsvalues.h"

namespace vuzeve {

SymbolComboBox::SymbolComboBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(SymbolArt::kNormalSize, SymbolArt::kNormalSize));
    setMaxVisibleItems(20);
    for (const settings::SymbolItem& item : settings::SymbolChoiceItems()) {
        const settings::SymbolSetting symbol = settings::SymbolFromItemValue(item.value);
        // Table 0 draws from the '/' table, any other value from '\\'; the picture's code is
        // kFirstCode plus the index within the table.
        const int tableChar = symbol.table == 0 ? '/' : '\\';
        addItem(QIcon(SymbolArt::Icon(tableChar, SymbolTable::kFirstCode + symbol.index,
                                      devicePixelRatioF())),
                QString::fromLatin1(item.name.data(), static_cast<qsizetype>(item.name.size())),
                item.value);
    }
}

void SymbolComboBox::SelectValue(int value) {
    // findData returns -1 when no item holds the value, and index -1 clears the selection.
    setCurrentIndex(findData(value));
}

int SymbolComboBox::Value() const {
    // currentData is only read while an item is selected, so -1 cannot be confused with a stored
    // value.
    return currentIndex() >= 0 ? currentData().toInt() : -1;
}

void SymbolComboBox::Load(const Profile& profile, std::string_view section, int defaultIndex) {
    // Missing keys read as the primary table (0) and the caller's defaultIndex.
    SelectValue(settings::SymbolItemValue(profile.ReadInt(section, "POSICONTABLE", 0),
                                          profile.ReadInt(section, "POSICON", defaultIndex)));
}

void SymbolComboBox::Store(Profile& profile, std::string_view section) const {
    // With nothing selected the stored keys stay as they were instead of being overwritten.
    if (Value() < 0) {
        return;
    }
    const settings::SymbolSetting symbol = settings::SymbolFromItemValue(Value());
    profile.WriteInt(section, "POSICONTABLE", symbol.table);
    profile.WriteInt(section, "POSICON", symbol.index);
}

}  // namespace vuzeve
