#include "messaging/msgview.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vuzeve {

MsgView::MsgView(CVuzeveDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Not available yet."), this), 0, Qt::AlignCenter);
}

void MsgView::OnPortsChanged() {}

}  // namespace vuzeve
