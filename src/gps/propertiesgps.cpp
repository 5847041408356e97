/*
 * The GPS property page builds its form, loads the profile's "GPS" section in OnInitDialog and
 * writes it back in OnOK. The keys and their defaults match those GPSView reads: SERIAL "COM1",
 * BAUD "4800" and CALL "NOCALL". Serial port and baud are editable combo boxes, so any text typed
 * is kept as is, and GpsSource interprets it later. RefreshPorts rereads the radio port list only
 * after the page has been loaded.
 */
#include "gps/propertiesgps.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSerialPortInfo>
#include <QSpinBox>

#include "aprs/units.h"
#include "base/profile.h"
#include "settings/settingsvalues.h"
#include "widgets/symbolcombobox.h"
#include "widgets/transmitportlist.h"

namespace vuzeve {

namespace {

constexpr const char* kSection = "GPS";
// The call sign edit takes at most 9 characters.
constexpr int kMaxCall = 9;

QComboBox* EditableChoice(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // Typed text is not added to the list, but currentText still returns it, and that is what OnOK
    // stores.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// Shows the stored text as it is, whether or not the list offers it.
void ShowText(QComboBox* box, const std::string& text) {
    // setEditText is used instead of selecting an item, so a value outside the list, such as
    // "gpsd:host:2947", shows unchanged.
    box->setEditText(QString::fromStdString(text));
}

}  // namespace

PropertiesGPS::PropertiesGPS(Profile& profile, const RadioPortTable& ports, QWidget* parent)
    : PropertyPage(QStringLiteral("GPS"), parent), m_profile(profile) {
    auto* form = new QFormLayout(this);
    m_serial = EditableChoice(this, "SerialPort");
    m_serial->setToolTip(QStringLiteral(
        "A serial port (such as /dev/ttyUSB0), or gpsd for the gpsd on this computer; "
        "gpsd:HOST:PORT reaches one elsewhere."));
    form->addRow(QStringLiteral("Serial Port"), m_serial);
    m_baud = EditableChoice(this, "BaudRate");
    // Only three rates are offered; other rates can be typed, and any that GpsBaudRate does not
    // list become 4800 when read.
    for (const char* speed : {"2400", "4800", "9600"}) {
        m_baud->addItem(QLatin1String(speed));
    }
    form->addRow(QStringLiteral("BaudRate"), m_baud);
    m_call = new QLineEdit(this);
    m_call->setObjectName(QStringLiteral("CallSign"));
    m_call->setMaxLength(kMaxCall);
    form->addRow(QStringLiteral("CallSign"), m_call);

    auto* every = new QHBoxLayout;
    m_every = new QSpinBox(this);
    m_every->setObjectName(QStringLiteral("TxEveryTime"));
    // Both spin boxes span 0 to 99999.
    m_every->setRange(0, 99999);
    m_distance = new QSpinBox(this);
    m_distance->setObjectName(QStringLiteral("TxEveryDistance"));
    m_distance->setRange(0, 99999);
    m_unit = new QLabel(this);
    m_unit->setObjectName(QStringLiteral("DistanceUnit"));
    every->addWidget(m_every);
    every->addWidget(new QLabel(QStringLiteral("Minutes or"), this));
    every->addWidget(m_distance);
    every->addWidget(m_unit);
    every->addStretch(1);
    form->addRow(QStringLiteral("TX Every"), every);

    m_symbol = new SymbolComboBox(this);
    m_symbol->setObjectName(QStringLiteral("StationType"));
    form->addRow(QStringLiteral("Station Type"), m_symbol);
    m_ports = new TransmitPortList(ports, this);
    m_ports->setObjectName(QStringLiteral("RadioPorts"));
    form->addRow(QStringLiteral("RadioPorts For Transmit"), m_ports);
    m_via = new QLineEdit(this);
    m_via->setObjectName(QStringLiteral("ViaPath"));
    form->addRow(QStringLiteral("Via Path"), m_via);
}

void PropertiesGPS::OnInitDialog() {
    // The list is rebuilt on each opening so that ports plugged in since show up, with the gpsd
    // entry last. clear must come before ShowText, or it would wipe the text just shown.
    m_serial->clear();
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        m_serial->addItem(port.systemLocation());
    }
    m_serial->addItem(QLatin1String(kGpsd));
    ShowText(m_serial, m_profile.ReadText(kSection, "SERIAL", "COM1"));
    ShowText(m_baud, m_profile.ReadText(kSection, "BAUD", "4800"));
    m_call->setText(QString::fromStdString(m_profile.ReadText(kSection, "CALL", "NOCALL")));
    m_every->setValue(m_profile.ReadInt(kSection, "TXEVERYTIME", 10));
    m_distance->setValue(m_profile.ReadInt(kSection, "TXEVERYDISTANCE", 2));
    // The unit word follows the distance format of the units settings, so the label names the unit
    // in use.
    m_unit->setText(QLatin1String(settings::DistanceUnitWord(
        m_profile.ReadInt(kUnitSection, kDistanceFormatKey, kDefaultDistanceFormat))));
    m_symbol->Load(m_profile, kSection, 29);
    m_ports->Load(m_profile, kSection);
    m_via->setText(QString::fromStdString(m_profile.ReadText(kSection, "VIAPATH", "")));
}

void PropertiesGPS::RefreshPorts() {
    // Before the page is loaded there is nothing to refresh; OnInitDialog's Load reads the ports
    // then.
    if (IsLoaded()) {
        m_ports->RefreshPorts(m_profile, kSection);
    }
}

void PropertiesGPS::OnOK() {
    // The texts are stored as typed, with no check here.
    m_profile.WriteText(kSection, "SERIAL", m_serial->currentText().toStdString());
    m_profile.WriteText(kSection, "BAUD", m_baud->currentText().toStdString());
    m_profile.WriteText(kSection, "CALL", m_call->text().toStdString());
    m_profile.WriteInt(kSection, "TXEVERYTIME", m_every->value());
    m_profile.WriteInt(kSection, "TXEVERYDISTANCE", m_distance->value());
    m_symbol->Store(m_profile, kSection);
    m_ports->Store(m_profile, kSection);
    m_profile.WriteText(kSection, "VIAPATH", m_via->text().toStdString());
}

}  // namespace vuzeve
