/*
 * Loads a page at most once. The flag is set before OnInitDialog runs, so a nested call returns at
 * once.
 */
#include "widgets/propertypage.h"

namespace vuzeve {

PropertyPage::PropertyPage(const QString& title, QWidget* parent)
    : QWidget(parent), m_title(title) {
    setObjectName(title);
}

void PropertyPage::EnsureLoaded() {
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    OnInitDialog();
}

}  // namespace vuzeve
