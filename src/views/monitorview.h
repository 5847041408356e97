#pragma once

#include <QPlainTextEdit>
#include <string_view>

namespace vuzeve {

class CVuzeveDoc;

// The raw packet monitor: every monitored frame as text, whether it decoded or not.
class MonitorView : public QWidget {
    Q_OBJECT
public:
    MonitorView(CVuzeveDoc& doc, QWidget* parent = nullptr);

    // One monitor text with its radio port.
    void AddFrame(std::string_view text, int port);
    // The port names have changed (engine port information).
    void OnPortsChanged();

private:
    CVuzeveDoc& m_doc;
    QPlainTextEdit* m_text;
};

}  // namespace vuzeve
