/*
 * Edits where the packet engine is reached: a host and a TCP port in section "SETTINGS" under
 * "ComputerName" and "Port", defaulting to "localhost" and 8000. The page only stores the values;
 * the note tells the operator they take effect from the next start.
 */
#include "app/propertyvarar.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "base/profile.h"

namespace vuzeve {

namespace {

constexpr const char* kSection = "SETTINGS";

}  // namespace

PropertyVARAR::PropertyVARAR(Profile& profile, QWidget* parent)
    : PropertyPage(QStringLiteral("VARAR"), parent), m_profile(profile) {
    auto* form = new QFormLayout(this);
    m_host = new QLineEdit(this);
    m_host->setObjectName(QStringLiteral("ComputerName"));
    form->addRow(QStringLiteral("Computer name or URL or IP Adress"), m_host);
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("Port"));
    // Covers the whole 16-bit port range from 0 to 65535.
    m_port->setRange(0, 65535);
    form->addRow(QStringLiteral("Port     "), m_port);
    auto* note = new QLabel(
        QStringLiteral("The packet engine owns the radio ports; Vuzeve reaches it over TCP. An "
                       "engine running on this computer is reached as \"localhost\" (or "
                       "127.0.0.1); the engine's default port is 8000. The new address is used "
                       "from the next start."),
        this);
    note->setWordWrap(true);
    form->addRow(note);
}

void PropertyVARAR::OnInitDialog() {
    m_host->setText(
        QString::fromStdString(m_profile.ReadText(kSection, "ComputerName", "localhost")));
    m_port->setValue(m_profile.ReadInt(kSection, "Port", 8000));
}

void PropertyVARAR::OnOK() {
    // Surrounding blanks are trimmed, so " localhost " is stored as "localhost"; the port is
    // stored as shown.
    m_profile.WriteText(kSection, "ComputerName", m_host->text().trimmed().toStdString());
    m_profile.WriteInt(kSection, "Port", m_port->value());
}

}  // namespace vuzeve
