#include "views/dxlistview.h"

#include <QVBoxLayout>

#include "app/vuzevedoc.h"
#include "base/logging.h"
#include "views/dxlistmodel.h"
#include "views/dxspotstore.h"
#include "widgets/csortlistctrl.h"

namespace vuzeve {

DxListView::DxListView(CVuzeveDoc& doc, QWidget* parent)
    : QWidget(parent),
      m_doc(doc),
      m_store(std::make_unique<DxSpotStore>(doc.GetProfile(), doc.GetClock(),
                                            doc.DataFolder() / "DxCluster.dat")),
      m_model(std::make_unique<DxListModel>(*m_store)) {
    m_list = new CSortListCtrl(kListId, m_doc.GetProfile(), this);
    m_list->setObjectName(QStringLiteral("dxList"));
    m_list->SetSourceModel(m_model.get());
    m_list->SetHeadings(QString::fromLatin1(kColumns));
    m_list->LoadColumnInfo();
    m_list->setMouseTracking(true);  // info tips

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    setFocusProxy(m_list);
}

DxListView::~DxListView() {
    // The list saves its column widths while its rows' model is still there.
    delete m_list;
    m_list = nullptr;
    m_model.reset();
    // The store saves "DxCluster.dat" as it goes.
}

void DxListView::OnDxFrame(std::string_view info, std::string_view source) {
    // A new spot is the last one, wherever expiry has moved it.
    if (m_store->AddSpot(info, source) && m_store->Count() > 0) {
        const int row = m_list->RowOfSource(static_cast<int>(m_store->Count()) - 1);
        if (row >= 0) {
            m_list->scrollTo(m_list->model()->index(row, 0));
        }
    }
}

bool DxListView::SaveSpots() {
    std::string error;
    if (!m_store->Save(&error)) {
        qCWarning(lcViews) << "cannot save the DX spots:" << QString::fromStdString(error);
        return false;
    }
    return true;
}

}  // namespace vuzeve
