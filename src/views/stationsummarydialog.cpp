/*
 * Shows one station's summary text in a read-only, fixed-width editor with a Close button below
 * it, and titles the window with the station's call. Summary returns the text as the editor holds
 * it.
 */
#include "views/stationsummarydialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vuzeve {

StationSummaryDialog::StationSummaryDialog(const QString& call, const QString& summary,
                                           QWidget* parent)
    : QDialog(parent), m_text(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("stationSummary"));
    setWindowTitle(call);
    auto* layout = new QVBoxLayout(this);
    m_text->setReadOnly(true);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QString text = summary;
    // Windows line ends become single newlines before the text is set, so "a\r\nb" comes back from
    // Summary as "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text->setPlainText(text);
    layout->addWidget(m_text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button emits the box's rejected signal, so closing ends the dialog with reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 360);
}

QString StationSummaryDialog::Summary() const {
    return m_text->toPlainText();
}

}  // namespace vuzeve
