/*
 * Builds a tabbed dialog over property pages and loads each page only when its tab first comes
 * into view: the current tab when the dialog is shown, then each newly selected tab while it is
 * visible. On OK, every loaded page stores its values in the order the pages were added, and then
 * the dialog closes; Cancel stores nothing.
 */
#include "widgets/propertysheet.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "widgets/propertypage.h"

namespace vuzeve {

PropertySheet::PropertySheet(const QString& title, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    // Every page's tab in sight: the sheet is as wide as its tabs.
    m_tabs->setUsesScrollButtons(false);
    layout->addWidget(m_tabs);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PropertySheet::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &PropertySheet::reject);
    // Tab changes before the dialog is shown, such as the one the first addTab causes, are left to
    // showEvent.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        if (isVisible()) {
            LoadCurrent();
        }
    });
}

void PropertySheet::AddPage(PropertyPage* page) {
    m_pages.append(page);
    m_tabs->addTab(page, page->Title());
}

PropertyPage* PropertySheet::FindPage(const QString& title) const {
    for (PropertyPage* page : m_pages) {
        if (page->Title() == title) {
            return page;
        }
    }
    return nullptr;
}

void PropertySheet::SetActivePage(int index) {
    m_tabs->setCurrentIndex(index);
    // Setting the index that is already current emits no change signal, so the load is asked for
    // here as well; a second load does nothing.
    if (isVisible()) {
        LoadCurrent();
    }
}

void PropertySheet::showEvent(QShowEvent* event) {
    LoadCurrent();
    QDialog::showEvent(event);
}

void PropertySheet::LoadCurrent() {
    if (PropertyPage* page = Page(m_tabs->currentIndex())) {
        page->EnsureLoaded();
    }
}

void PropertySheet::accept() {
    for (PropertyPage* page : std::as_const(m_pages)) {
        if (page->IsLoaded()) {
            page->OnOK();
        }
    }
    QDialog::accept();
}

}  // namespace vuzeve
