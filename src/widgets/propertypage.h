#pragma once

#include <QString>
#include <QWidget>

namespace vuzeve {

// One page of a property sheet. It loads its controls from the settings the first time it is
// shown (OnInitDialog) and stores them when the sheet is confirmed (OnOK); a page the
// operator never opened stores nothing, and nothing is stored when the sheet is cancelled.
class PropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPage(const QString& title, QWidget* parent = nullptr);

    const QString& Title() const { return m_title; }
    bool IsLoaded() const { return m_loaded; }
    // Loads the page unless it has been loaded already.
    void EnsureLoaded();
    // Stores the page's values; the sheet calls it on OK for loaded pages only.
    virtual void OnOK() = 0;

protected:
    virtual void OnInitDialog() = 0;

private:
    QString m_title;
    bool m_loaded = false;
};

}  // namespace vuzeve
