#include "map/vuzeveview.h"

#include "app/vuzevedoc.h"

namespace vuzeve {

CVuzeveView::CVuzeveView(CVuzeveDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {}

bool CVuzeveView::LoadMap(const QString& path) {
    m_mapName = path;
    return true;
}

}  // namespace vuzeve
