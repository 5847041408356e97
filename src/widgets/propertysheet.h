#pragma once

#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QTabWidget;

namespace vuzeve {

class PropertyPage;

// A dialog of settings pages in tabs with OK and Cancel. A page loads when its tab is first
// shown; OK stores the pages that were loaded, in tab order, then closes; Cancel closes.
class PropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit PropertySheet(const QString& title, QWidget* parent = nullptr);

    // The sheet owns the page.
    void AddPage(PropertyPage* page);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    PropertyPage* Page(int index) const { return m_pages.value(index); }
    // The page with this title, or null.
    PropertyPage* FindPage(const QString& title) const;
    // Shows the page's tab (loading it).
    void SetActivePage(int index);
    QTabWidget* Tabs() const { return m_tabs; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadCurrent();

    QTabWidget* m_tabs = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QList<PropertyPage*> m_pages;
};

}  // namespace vuzeve
