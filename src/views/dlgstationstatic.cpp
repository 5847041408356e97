/*
 * Lays out a symbol row and the common rows, adds a Close button, and fills the dialog once from
 * the station.
 */
#include "views/dlgstationstatic.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "aprs/station.h"

namespace vuzeve {

DlgStationStatic::DlgStationStatic(CVuzeveDoc& doc, const Station& station, QWidget* parent)
    : DlgStationBase(doc, parent) {
    setObjectName(QStringLiteral("stationStatic"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(tr("Symbol"), MakeSymbolLabel(station));
    AddCommonRows(*form);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Filled only here; the dialog does not follow later changes to the station.
    FillCommon(station);
    resize(480, sizeHint().height());
}

}  // namespace vuzeve
