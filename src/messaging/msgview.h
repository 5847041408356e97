#pragma once

#include <QWidget>

namespace vuzeve {

class CVuzeveDoc;

// The message view: received messages and bulletins, and the operator's own.
class MsgView : public QWidget {
    Q_OBJECT
public:
    MsgView(CVuzeveDoc& doc, QWidget* parent = nullptr);

    // The port names have changed (engine port information).
    void OnPortsChanged();

private:
    CVuzeveDoc& m_doc;
};

}  // namespace vuzeve
