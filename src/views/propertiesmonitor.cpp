/*
 * Builds the Monitor settings page: two colour buttons and a font button stacked at the left.
 * OnInitDialog fills them from the SETTINGS section with the same keys and defaults the monitor
 * view reads, and OnOK writes them back, so the view shows the new values when it next reads its
 * settings.
 */
#include "views/propertiesmonitor.h"

#include <QVBoxLayout>

#include "base/profile.h"
#include "widgets/colorbutton.h"
#include "widgets/fontbutton.h"

namespace vuzeve {

namespace {

constexpr const char* kSection = "SETTINGS";

}  // namespace

PropertiesMonitor::PropertiesMonitor(Profile& profile, QWidget* parent)
    : PropertyPage(QStringLiteral("Monitor"), parent), m_profile(profile) {
    auto* layout = new QVBoxLayout(this);
    m_myColor = new ColorButton(QStringLiteral("My Color"), this);
    m_myColor->setObjectName(QStringLiteral("MyColor"));
    m_headColor = new ColorButton(QStringLiteral("Header Color"), this);
    m_headColor->setObjectName(QStringLiteral("HeaderColor"));
    m_font = new FontButton(QStringLiteral("Fonts ..."), this);
    m_font->setObjectName(QStringLiteral("Fonts"));
    // The casts give the initializer list a single element type.
    for (QWidget* button : {static_cast<QWidget*>(m_myColor), static_cast<QWidget*>(m_headColor),
                            static_cast<QWidget*>(m_font)}) {
        layout->addWidget(button, 0, Qt::AlignLeft);
    }
    layout->addStretch(1);
}

void PropertiesMonitor::OnInitDialog() {
    // These defaults match those the monitor view uses, so an unset colour shows the same here as
    // in the log.
    m_myColor->SetColorRef(m_profile.ReadInt(kSection, "MONITORMYCOLOR", 0x808000));
    m_headColor->SetColorRef(m_profile.ReadInt(kSection, "MONITORHEADCOLOR", 0xFF0000));
    m_font->Load(m_profile, kSection, "MONITORTEXTFONT", font());
}

void PropertiesMonitor::OnOK() {
    m_profile.WriteInt(kSection, "MONITORMYCOLOR", m_myColor->ColorRef());
    m_profile.WriteInt(kSection, "MONITORHEADCOLOR", m_headColor->ColorRef());
    m_font->Store(m_profile, kSection, "MONITORTEXTFONT");
}

}  // namespace vuzeve
