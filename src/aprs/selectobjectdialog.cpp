/*
 * Lists every object of an ObjectList with its symbol icon, decoded name and packet-style
 * position. Each item stores its list index, so SelectedIndex maps the current row back to
 * ObjectList::At. The caller's button accepts, as does a double-click on an item; Cancel rejects.
 */
#include "aprs/selectobjectdialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "aprs/coordinates.h"
#include "aprs/objectlist.h"
#include "aprs/symboltable.h"
#include "resources/symbolart.h"
#include "views/airtext.h"

namespace vuzeve {

SelectObjectDialog::SelectObjectDialog(const ObjectList& objects, const QString& title,
                                       const QString& button, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)) {
    setObjectName(QStringLiteral("selectObject"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    for (size_t i = 0; i < objects.Count(); ++i) {
        const MyObject& object = *objects.At(i);
        // The object chooses between the primary and alternate table, and its symbol code is an
        // offset from SymbolTable::kFirstCode.
        const int table = object.IsPrimarySymbol() ? '/' : '\\';
        const std::string position = FormatLatitude(object.latitude, kStylePacket) + ' ' +
                                     FormatLongitude(object.longitude, kStylePacket);
        auto* item = new QListWidgetItem(
            QIcon(SymbolArt::Icon(table, SymbolTable::kFirstCode + object.symbolCode,
                                  devicePixelRatioF())),
            DecodeAirText(object.Name()) + QStringLiteral("   ") +
                QString::fromLatin1(position.data(), static_cast<qsizetype>(position.size())),
            m_list);
        // The stored index is the object's place at construction; later changes to the list do not
        // update it.
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
    if (m_list->count() > 0) {
        // The first row is preselected, so accepting without a click gives index 0 instead of -1.
        m_list->setCurrentRow(0);
    }
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(button, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

int SelectObjectDialog::SelectedIndex() const {
    const QListWidgetItem* item = m_list->currentItem();
    // The result is -1 only when there is no current item, as with an empty list.
    return item != nullptr ? item->data(Qt::UserRole).toInt() : -1;
}

}  // namespace vuzeve
