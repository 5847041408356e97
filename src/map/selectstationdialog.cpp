/*
 * Builds a modal list with one row for each given id that the station database still knows,
 * showing the station's symbol icon and decoded call, and reports the id of the chosen row.
 * Select, Enter on the default button, or a double-click accepts.
 */
#include "map/selectstationdialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "aprs/stationdatabase.h"
#include "resources/symbolart.h"
#include "views/airtext.h"

namespace vuzeve {

SelectStationDialog::SelectStationDialog(const StationDatabase& stations,
                                         const std::vector<int32_t>& ids, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)) {
    setObjectName(QStringLiteral("selectStation"));
    setWindowTitle(QStringLiteral("Select a Station"));
    auto* layout = new QVBoxLayout(this);
    // Ids the database no longer finds are skipped, so the list can be shorter than ids, or empty.
    for (const int32_t id : ids) {
        const Station* station = stations.FindById(id);
        if (station == nullptr) {
            continue;
        }
        auto* item = new QListWidgetItem(
            QIcon(SymbolArt::IconWithOverlay(station->symbolTable, station->symbolCode,
                                             devicePixelRatioF())),
            DecodeAirText(station->Call()), m_list);
        // The id rides on the item itself, so SelectedId needs no mapping from row numbers back to
        // ids.
        item->setData(Qt::UserRole, id);
    }
    if (m_list->count() > 0) {
        // Preselecting the first row lets Select return a station without a click first.
        m_list->setCurrentRow(0);
    }
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Select"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

int32_t SelectStationDialog::SelectedId() const {
    const QListWidgetItem* item = m_list->currentItem();
    // With an empty list there is no current item, and the result is 0.
    return item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
}

}  // namespace vuzeve
