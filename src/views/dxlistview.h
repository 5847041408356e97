#pragma once

#include <QWidget>

namespace vuzeve {

class CVuzeveDoc;

// The DX cluster spots heard on the air.
class DxListView : public QWidget {
    Q_OBJECT
public:
    DxListView(CVuzeveDoc& doc, QWidget* parent = nullptr);

    // The port names have changed (engine port information).
    void OnPortsChanged();

private:
    CVuzeveDoc& m_doc;
};

}  // namespace vuzeve
