#include "views/dxlistview.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vuzeve {

DxListView::DxListView(CVuzeveDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Not available yet."), this), 0, Qt::AlignCenter);
}

void DxListView::OnPortsChanged() {}

}  // namespace vuzeve
