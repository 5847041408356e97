#pragma once

#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QTimer>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "views/monitortextrules.h"

class QPlainTextEdit;

namespace vuzeve {

class CVuzeveDoc;

// The raw packet monitor: every monitored frame as text, whether it decoded or not, with
// header lines and the own traffic coloured, kept to a bounded size, optionally for one
// radio port only.
//
// Frames are collected and written to the text in one edit every kBatchMs: at hundreds of
// frames a second, one layout per frame would stall the window. The log is a read-only
// text control with character formats (colours, font) whose layout only measures the lines
// on screen, so trimming its top does not lay out the whole log again.
class MonitorView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBatchMs = 50;
    // While hidden, frames are written only when more pieces of text than this many times
    // the line limit wait (or when the monitor is shown): nobody reads them meanwhile.
    static constexpr int kHiddenBatchLines = 2;

    MonitorView(CVuzeveDoc& doc, QWidget* parent = nullptr);

    // One monitored frame's text (as received) with its 0-based radio port.
    void Append(std::string_view text, int port);
    // Writes the collected frames to the text now.
    void Flush();

    // Reads the settings again: port, line limit, own call, colours and font.
    void OnUpdate();
    // The engine told its ports: the stored port may exist now (or no longer).
    void OnPortsChanged();
    // "All Ports" (233) or a port entry (500 + port index).
    void OnPortCommand(int id);

    // -1 for all ports, else the 0-based port shown.
    int MonitoredPort() const { return m_monitoredPort; }
    int BufferLines() const { return m_bufferLines; }
    QColor ColourOf(MonitorColour colour) const;
    QPlainTextEdit* Editor() const { return m_text; }
    // The log as plain text, the collected frames written first.
    QString PlainText();

protected:
    void focusInEvent(QFocusEvent* event) override;
    // Frames collected while the monitor was hidden are written when it is shown.
    void showEvent(QShowEvent* event) override;

private:
    struct Pending {
        QString text;
        MonitorColour colour;
    };

    CVuzeveDoc& m_doc;
    QPlainTextEdit* m_text;
    QTimer m_flushTimer;
    std::vector<Pending> m_pending;
    qsizetype m_pendingChars = 0;
    int m_monitoredPort = -1;
    int m_bufferLines = 1000;
    std::string m_ownCall;
    QColor m_headColour;
    QColor m_myColour;
    QColor m_textColour;
};

}  // namespace vuzeve
