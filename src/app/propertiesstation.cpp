/*
 * Edits the own station's position, symbol, comment, beacon period and range figures in section
 * "SETTINGS". Coordinates are shown in masked text fields: OnInitDialog reads decimal degrees,
 * falling back to the beacon's packet-form coordinates, and formats them through MaskedPosition.
 * OnOK parses the mask text back and hands both values to settings::StoreOwnPosition. Power and
 * height are stored as codes, converted for display by settings::PhgShown and back by
 * settings::PhgCode.
 */
#include "app/propertiesstation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "aprs/coordinates.h"
#include "aprs/maskedposition.h"
#include "base/profile.h"
#include "settings/settingsvalues.h"
#include "widgets/qelfullmask.h"
#include "widgets/symbolcombobox.h"

namespace vuzeve {

namespace {

constexpr const char* kSection = "SETTINGS";
// The index of each name is the value stored under "PHGDIRECTIVITY": 0 is "Omni", 1 "NE", and so
// on through 8 "N".
constexpr const char* kDirections[] = {"Omni", "NE", "E", "SE", "S", "SW", "W", "NW", "N"};

// Reads the bytes as Latin-1, one character per byte, matching the toLatin1 conversion OnOK uses
// on the way back.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QSpinBox* NumberBox(QWidget* parent, const char* name, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, maximum);
    return box;
}

// The unit label follows the field and a stretch follows both, so the pair stays at the left of
// its form row.
QLayout* WithUnit(QWidget* field, const QString& unit, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(new QLabel(unit, parent));
    row->addStretch(1);
    return row;
}

// The stored decimal position; without one, the position the beacon sends.
double StoredDegrees(const Profile& profile, const char* key, const char* packetKey,
                     bool latitude) {
    // The packet text is parsed even when the decimal key is set, but it is used only when that
    // key is empty; with both keys empty the result is 0.0.
    const std::string packet = profile.ReadText(kSection, packetKey, "");
    const double fallback = packet.empty() ? 0.0
                            : latitude     ? Latitude(packet, kTypedForm).Value()
                                           : Longitude(packet, kTypedForm).Value();
    const std::string stored = profile.ReadText(kSection, key, "");
    // A stored decimal value wins: with "LATITUDE" at "52.120500", "POSLATITUDE" is not used.
    return stored.empty() ? fallback : settings::ReadDegrees(stored);
}

}  // namespace

PropertiesStation::PropertiesStation(Profile& profile, QWidget* parent)
    : PropertyPage(QStringLiteral("Station"), parent), m_profile(profile) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    // Each coordinate field gets the mask MaskedPosition defines, the same class that formats the
    // text in OnInitDialog and parses it in OnOK.
    m_latitude = new QELFULLMASK(this);
    m_latitude->setObjectName(QStringLiteral("Latitude"));
    m_latitude->SetMask(QString::fromLatin1(MaskedPosition::kLatitudeMask));
    form->addRow(QStringLiteral("Latitude"), m_latitude);
    m_longitude = new QELFULLMASK(this);
    m_longitude->setObjectName(QStringLiteral("Longitude"));
    m_longitude->SetMask(QString::fromLatin1(MaskedPosition::kLongitudeMask));
    form->addRow(QStringLiteral("Longitude"), m_longitude);
    m_symbol = new SymbolComboBox(this);
    m_symbol->setObjectName(QStringLiteral("StationType"));
    form->addRow(QStringLiteral("Station Type"), m_symbol);
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("Comments"));
    form->addRow(QStringLiteral("Comments"), m_comment);
    m_every = NumberBox(this, "TxEvery", 99999);
    m_every->setToolTip(QStringLiteral("0 sends no beacon"));
    form->addRow(QStringLiteral("TX Every"), WithUnit(m_every, QStringLiteral("min"), this));

    auto* range = new QGroupBox(QStringLiteral("Optional Range Properties"), this);
    auto* rangeForm = new QFormLayout(range);
    m_power = NumberBox(range, "Power", 99999);
    rangeForm->addRow(QStringLiteral("Power "), WithUnit(m_power, QStringLiteral("W"), range));
    m_height = NumberBox(range, "Height", 99999);
    rangeForm->addRow(QStringLiteral("Height"), WithUnit(m_height, QStringLiteral("feet"), range));
    m_gain = NumberBox(range, "AntennaGain", 99);
    rangeForm->addRow(QStringLiteral("Antenna Gain"),
                      WithUnit(m_gain, QStringLiteral("dB"), range));
    m_directivity = new QComboBox(range);
    m_directivity->setObjectName(QStringLiteral("AntennaDirectivity"));
    // The item data carries the stored value, so OnInitDialog and OnOK go through findData and
    // currentData rather than the row index.
    for (int value = 0; value < static_cast<int>(std::size(kDirections)); ++value) {
        m_directivity->addItem(QLatin1String(kDirections[value]), value);
    }
    rangeForm->addRow(QStringLiteral("Antenna Directivity"), m_directivity);
    layout->addWidget(range);
    layout->addStretch(1);
}

void PropertiesStation::OnInitDialog() {
    const double latitude = StoredDegrees(m_profile, "LATITUDE", "POSLATITUDE", true);
    const double longitude = StoredDegrees(m_profile, "LONGITUDE", "POSLONGITUDE", false);
    m_latitude->SetText(Latin1(MaskedPosition::LatitudeText(latitude)));
    m_longitude->SetText(Latin1(MaskedPosition::LongitudeText(longitude)));
    // The symbol box reads its own keys from the section and writes them in OnOK.
    m_symbol->Load(m_profile, kSection, 12);
    m_comment->setText(QString::fromStdString(m_profile.ReadText(kSection, "POSTEXT", "Vuzeve")));
    m_every->setValue(m_profile.ReadInt(kSection, "POSEVERY", 30));
    // The PhgShown result is compared as long long and capped at the largest int, so it cannot
    // wrap when narrowed; setValue then clamps it to the box's range.
    const auto shown = [](int code) {
        return static_cast<int>(
            std::min<long long>(settings::PhgShown(code), std::numeric_limits<int>::max()));
    };
    m_power->setValue(shown(m_profile.ReadInt(kSection, "PHGPOWER", 0)));
    m_height->setValue(shown(m_profile.ReadInt(kSection, "PHGHEIGHT", 0)));
    // Gain is stored and shown as the same number, unlike power and height.
    m_gain->setValue(m_profile.ReadInt(kSection, "PHGGAIN", 0));
    // A stored directivity outside 0 to 8 matches no item, so findData gives -1, the box shows
    // nothing, and OnOK then leaves the stored value alone.
    m_directivity->setCurrentIndex(
        m_directivity->findData(m_profile.ReadInt(kSection, "PHGDIRECTIVITY", 0)));
}

void PropertiesStation::OnOK() {
    // Both coordinates are parsed from the mask text and stored together in one call.
    settings::StoreOwnPosition(
        m_profile, MaskedPosition::LatitudeValue(m_latitude->text().toLatin1().toStdString()),
        MaskedPosition::LongitudeValue(m_longitude->text().toLatin1().toStdString()));
    m_symbol->Store(m_profile, kSection);
    m_profile.WriteText(kSection, "POSTEXT", m_comment->text().toStdString());
    m_profile.WriteInt(kSection, "POSEVERY", m_every->value());
    // Power and height are converted back to codes, the opposite direction of the PhgShown used
    // when loading.
    m_profile.WriteInt(kSection, "PHGPOWER", settings::PhgCode(m_power->value()));
    m_profile.WriteInt(kSection, "PHGHEIGHT", settings::PhgCode(m_height->value()));
    m_profile.WriteInt(kSection, "PHGGAIN", m_gain->value());
    // Index -1 means no item is chosen; skipping the write keeps whatever value was stored before.
    if (m_directivity->currentIndex() >= 0) {
        m_profile.WriteInt(kSection, "PHGDIRECTIVITY", m_directivity->currentData().toInt());
    }
}

}  // namespace vuzeve
