#include "views/monitorview.h"

#include <QVBoxLayout>

#include "app/vuzevedoc.h"

namespace vuzeve {

MonitorView::MonitorView(CVuzeveDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_text(new QPlainTextEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    m_text->setReadOnly(true);
    m_text->setMaximumBlockCount(1000);
}

void MonitorView::AddFrame(std::string_view text, int port) {
    Q_UNUSED(port);
    QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    while (shown.endsWith(u'\n')) {
        shown.chop(1);
    }
    m_text->appendPlainText(shown);
}

void MonitorView::OnPortsChanged() {}

}  // namespace vuzeve
