#pragma once

#include <QDialog>

class QListWidget;

namespace vuzeve {

class ObjectList;

// Picks one of the operator's own objects for "Edit Object ..." and "Delete Object ...": each
// with its symbol, name and position, the first one selected.
class SelectObjectDialog : public QDialog {
    Q_OBJECT
public:
    SelectObjectDialog(const ObjectList& objects, const QString& title, const QString& button,
                       QWidget* parent = nullptr);

    // The position of the chosen object in the list, or -1 when none is selected.
    int SelectedIndex() const;

private:
    QListWidget* m_list;
};

}  // namespace vuzeve
