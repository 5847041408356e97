#include "gps/gpsview.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vuzeve {

GPSView::GPSView(CVuzeveDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The GPS receiver is not available yet."), this), 0,
                      Qt::AlignCenter);
}

}  // namespace vuzeve
