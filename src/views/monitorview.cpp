#include "views/monitorview.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "app/commandids.h"
#include "app/vuzevedoc.h"
#include "views/airtext.h"
#include "widgets/colorref.h"
#include "widgets/fontsetting.h"

namespace vuzeve {

MonitorView::MonitorView(CVuzeveDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_text(new QPlainTextEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    m_text->setObjectName(QStringLiteral("monitorText"));
    m_text->setReadOnly(true);
    m_text->setUndoRedoEnabled(false);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFocusProxy(m_text);

    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kBatchMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &MonitorView::Flush);
    OnUpdate();
}

QColor MonitorView::ColourOf(MonitorColour colour) const {
    switch (colour) {
        case MonitorColour::Header:
            return m_headColour;
        case MonitorColour::Own:
            return m_myColour;
        case MonitorColour::Normal:
            break;
    }
    return m_textColour;
}

void MonitorView::OnUpdate() {
    const Profile& profile = m_doc.GetProfile();
    const int port = profile.ReadInt("SETTINGS", "MONITOR_PORT", -1);
    // A stored port is only used while the engine has it.
    m_monitoredPort = (port >= 0 && port + 1 > m_doc.Ports().Count()) ? -1 : port;
    if (m_monitoredPort < -1) {
        m_monitoredPort = -1;
    }
    m_bufferLines = profile.ReadInt("SETTINGS", "MONITORBUFFERLINES", 1000);
    m_ownCall = profile.ReadText("SETTINGS", "MYCALL", "NOCALL").substr(0, 10);
    m_headColour = FromColorRef(profile.ReadInt("SETTINGS", "MONITORHEADCOLOR", 0xFF0000));
    m_myColour = FromColorRef(profile.ReadInt("SETTINGS", "MONITORMYCOLOR", 0x808000));
    m_textColour = palette().color(QPalette::Text);
    if (const auto font = ReadFontSetting(profile, "SETTINGS", "MONITORTEXTFONT")) {
        m_text->document()->setDefaultFont(*font);
        m_text->setFont(*font);
    }
}

void MonitorView::OnPortsChanged() {
    OnUpdate();
}

void MonitorView::OnPortCommand(int id) {
    if (id == cmd::kMonitorAllPorts) {
        m_monitoredPort = -1;
    } else if (id >= cmd::kMonitorFirstPort && id <= cmd::kMonitorLastPort) {
        m_monitoredPort = id - cmd::kMonitorFirstPort;
    } else {
        return;
    }
    m_doc.GetProfile().WriteInt("SETTINGS", "MONITOR_PORT", m_monitoredPort);
}

void MonitorView::Append(std::string_view text, int port) {
    if (m_monitoredPort >= 0 && m_monitoredPort != port) {
        return;
    }
    for (MonitorPiece& piece : SplitMonitorText(text, m_ownCall)) {
        QString decoded = DecodeAirText(piece.text);
        m_pendingChars += decoded.size();
        m_pending.push_back({std::move(decoded), piece.colour});
    }
    if (!m_pending.empty() && !m_flushTimer.isActive() &&
        (isVisible() || std::ssize(m_pending) > kHiddenBatchLines * std::max(m_bufferLines, 1))) {
        m_flushTimer.start();
    }
}

void MonitorView::Flush() {
    m_flushTimer.stop();
    if (m_pending.empty()) {
        return;
    }
    QTextDocument* document = m_text->document();
    QScrollBar* bar = m_text->verticalScrollBar();
    // At the end the log follows new frames. Scrolled up, the operator is reading: the first
    // visible line stays where it is while frames are added below and trimmed above. Its
    // block is held by a cursor, which the document moves along with every edit; the scroll
    // value counts wrapped lines.
    const bool following = bar->value() >= bar->maximum();
    QTextCursor reading;
    int lineInBlock = 0;
    if (!following) {
        const QTextBlock top = document->findBlockByLineNumber(bar->value());
        reading = QTextCursor(top);
        lineInBlock = bar->value() - top.firstLineNumber();
    }
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // Over the limit the log loses from its start as many characters as the new text
    // brings, so its size hovers around the limit.
    if (document->blockCount() > m_bufferLines) {
        cursor.setPosition(0);
        const int end = document->characterCount() - 1;
        cursor.setPosition(static_cast<int>(std::min<qsizetype>(m_pendingChars, end)),
                           QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    bool first = true;
    MonitorColour current = MonitorColour::Normal;
    for (const Pending& piece : m_pending) {
        if (first || piece.colour != current) {
            format.setForeground(ColourOf(piece.colour));
            current = piece.colour;
            first = false;
        }
        cursor.insertText(piece.text, format);
    }
    // A burst far beyond the limit (frames arriving faster than they are shown) is cut
    // back to the limit in whole lines.
    const int limit = std::max(m_bufferLines, 1);
    if (document->blockCount() > 2 * limit) {
        const QTextBlock keep = document->findBlockByNumber(document->blockCount() - limit);
        cursor.setPosition(0);
        cursor.setPosition(keep.position(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.movePosition(QTextCursor::End);
    }
    cursor.endEditBlock();
    m_pending.clear();
    m_pendingChars = 0;
    if (following) {
        // The caret follows too, unless the operator is selecting text.
        if (!m_text->textCursor().hasSelection()) {
            m_text->setTextCursor(cursor);
        }
        bar->setValue(bar->maximum());
        return;
    }
    // A trimmed first line leaves the view on what took its place at the top.
    const QTextBlock top = reading.block();
    bar->setValue(top.firstLineNumber() + std::clamp(lineInBlock, 0, top.lineCount() - 1));
}

QString MonitorView::PlainText() {
    Flush();
    return m_text->toPlainText();
}

void MonitorView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Flush();
}

void MonitorView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    m_text->setFocus();
}

}  // namespace vuzeve
