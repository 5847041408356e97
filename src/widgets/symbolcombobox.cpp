#include "widgets/symbolcombobox.h"

#include "app/settingsvalues.h"
#include "aprs/symboltable.h"
#include "resources/symbolart.h"

namespace vuzeve {

SymbolComboBox::SymbolComboBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(SymbolArt::kNormalSize, SymbolArt::kNormalSize));
    setMaxVisibleItems(20);
    for (const settings::SymbolItem& item : settings::SymbolChoiceItems()) {
        const settings::SymbolSetting symbol = settings::SymbolFromItemValue(item.value);
        const int tableChar = symbol.table == 0 ? '/' : '\\';
        addItem(QIcon(SymbolArt::Icon(tableChar, SymbolTable::kFirstCode + symbol.index,
                                      devicePixelRatioF())),
                QString::fromLatin1(item.name.data(), static_cast<qsizetype>(item.name.size())),
                item.value);
    }
}

void SymbolComboBox::SelectValue(int value) {
    setCurrentIndex(findData(value));
}

int SymbolComboBox::Value() const {
    return currentIndex() >= 0 ? currentData().toInt() : -1;
}

}  // namespace vuzeve
