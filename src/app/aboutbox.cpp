/*
 * Builds the About dialog: a centred icon, a bold version title and four selectable text lines,
 * then an Ok button that accepts and a manual button that runs the caller's callback. The labels
 * are kept in shown order in m_lines, and Text() rebuilds what the box shows from them.
 */
#include "app/aboutbox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/programversion.h"

namespace vuzeve {

AboutBox::AboutBox(const QString& manualPage, std::function<void()> openManual, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("About Vuzeve"));
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    layout->addWidget(picture, 0, Qt::AlignHCenter);

    const ProgramVersion version = ProgramVersion::Current();
    auto* title =
        new QLabel(QStringLiteral("Vuzeve Ver %1.%2").arg(version.major).arg(version.minor), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // The manual line holds its own line break, so it spans two lines both in its label and in
    // Text().
    const QStringList texts = {
        tr("APRS station for radio amateurs"),
        tr("Built %1.").arg(QString::fromStdString(version.DateText())),
        QString::fromLatin1(kLicence),
        tr("The manual is on this computer: Help > Help (F1) opens it, or open\n%1")
            .arg(manualPage),
    };
    m_lines << title;
    for (const QString& text : texts) {
        auto* line = new QLabel(text, this);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_lines << line;
    }
    for (QLabel* line : std::as_const(m_lines)) {
        line->setAlignment(Qt::AlignHCenter);
        layout->addWidget(line);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    m_manual = buttons->addButton(tr("Open the Manual"), QDialogButtonBox::ActionRole);
    m_manual->setObjectName(QStringLiteral("manualButton"));
    // The callback is moved into the slot; an empty one makes the button do nothing.
    connect(m_manual, &QPushButton::clicked, this, [open = std::move(openManual)] {
        if (open) {
            open();
        }
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QString AboutBox::Text() const {
    QStringList lines;
    for (const QLabel* line : m_lines) {
        lines << line->text();
    }
    // One label per line, title first, in the order they are laid out.
    return lines.join(u'\n');
}

}  // namespace vuzeve
