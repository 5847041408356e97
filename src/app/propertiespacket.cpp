/*
 * Edits the Packet settings in section "SETTINGS". The constructor lays out the fields,
 * OnInitDialog fills them from the profile with a default for each missing key, and OnOK writes
 * every field back. The transmit-port list reads and writes its own keys through Load and Store,
 * and RefreshPorts reloads it when the document reports the engine's ports again.
 */
#include "app/propertiespacket.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "base/profile.h"
#include "widgets/transmitportlist.h"

namespace vuzeve {

namespace {

constexpr const char* kSection = "SETTINGS";

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

PropertiesPacket::PropertiesPacket(Profile& profile, const RadioPortTable& ports, QWidget* parent)
    : PropertyPage(QStringLiteral("Packet"), parent), m_profile(profile) {
    auto* form = new QFormLayout(this);
    m_call = new QLineEdit(this);
    m_call->setObjectName(QStringLiteral("MyCall"));
    // Inside this class kMaxCall is PropertiesPacket's own limit of 9, so typing stops at nine
    // characters.
    m_call->setMaxLength(kMaxCall);
    form->addRow(QStringLiteral("MyCall"), m_call);
    m_via = new QLineEdit(this);
    m_via->setObjectName(QStringLiteral("ViaPath"));
    m_via->setPlaceholderText(QStringLiteral("WIDE1-1,WIDE2-1"));
    form->addRow(QStringLiteral("Via Path"), m_via);
    m_ports = new TransmitPortList(ports, this);
    m_ports->setObjectName(QStringLiteral("RadioPorts"));
    form->addRow(QStringLiteral("RadioPorts For Transmit"), m_ports);
    m_beaconText = new QLineEdit(this);
    m_beaconText->setObjectName(QStringLiteral("BeaconInfo"));
    form->addRow(QStringLiteral("Beacon Info"), m_beaconText);
    m_beaconEvery = new QSpinBox(this);
    m_beaconEvery->setObjectName(QStringLiteral("BeaconEvery"));
    // A stored period outside 0 to 99999 is clamped by the spin box when OnInitDialog shows it.
    m_beaconEvery->setRange(0, 99999);
    auto* every = new QHBoxLayout;
    every->addWidget(m_beaconEvery);
    every->addWidget(new QLabel(QStringLiteral("Minutes"), this));
    every->addStretch(1);
    form->addRow(QStringLiteral("Beacon Every"), every);
}

void PropertiesPacket::OnInitDialog() {
    m_call->setText(FromStd(m_profile.ReadText(kSection, "MYCALL", "NOCALL")));
    m_via->setText(FromStd(m_profile.ReadText(kSection, "VIAPATH", "")));
    m_ports->Load(m_profile, kSection);
    m_beaconText->setText(FromStd(m_profile.ReadText(kSection, "BTEXT", "VUZEVE")));
    m_beaconEvery->setValue(m_profile.ReadInt(kSection, "BTIME", 30));
}

void PropertiesPacket::RefreshPorts() {
    // Skipped while the page is not loaded; OnInitDialog loads the list itself when it runs.
    if (IsLoaded()) {
        m_ports->RefreshPorts(m_profile, kSection);
    }
}

void PropertiesPacket::OnOK() {
    // Every field is written back, changed or not; the via path is stored exactly as typed,
    // without trimming.
    m_profile.WriteText(kSection, "MYCALL", m_call->text().toStdString());
    m_profile.WriteText(kSection, "BTEXT", m_beaconText->text().toStdString());
    m_profile.WriteText(kSection, "VIAPATH", m_via->text().toStdString());
    m_profile.WriteInt(kSection, "BTIME", m_beaconEvery->value());
    m_ports->Store(m_profile, kSection);
}

}  // namespace vuzeve
