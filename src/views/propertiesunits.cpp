/*
 * Builds the Units page from one table: each row gives a label, a profile key, a default code and
 * its list of choices, and becomes a combo box whose items carry the unit codes as data. The rows
 * are kept in m_rows, so OnInitDialog selects each stored code and OnOK writes each selected code
 * back, both under kUnitSection; Choice finds a row's box by its key.
 */
#include "views/propertiesunits.h"

#include <QComboBox>
#include <QFormLayout>

#include "aprs/units.h"
#include "base/profile.h"

namespace vuzeve {

PropertiesUnits::PropertiesUnits(Profile& profile, QWidget* parent)
    : PropertyPage(QStringLiteral("Units"), parent), m_profile(profile) {
    auto* form = new QFormLayout(this);
    // A new unit setting needs only a row here; the loop below builds its box and registers it.
    const struct {
        const char* label;
        std::string_view key;
        int32_t defaultCode;
        std::span<const settings::UnitChoice> choices;
    } rows[] = {
        {"Speed ", kSpeedFormatKey, kDefaultSpeedFormat, settings::SpeedUnits()},
        {"Length ", kDistanceFormatKey, kDefaultDistanceFormat, settings::LengthUnits()},
        {"Temperature ", kTemperatureFormatKey, kDefaultTemperatureFormat,
         settings::TemperatureUnits()},
        {"Altitude", kAltitudeFormatKey, kDefaultAltitudeFormat, settings::AltitudeUnits()},
        {"Coordinates", kCoordinatesFormatKey, kDefaultCoordinatesFormat,
         settings::CoordinateFormats()},
        {"Rain", kRainFormatKey, kDefaultRainFormat, settings::RainUnits()},
    };
    for (const auto& row : rows) {
        auto* box = new QComboBox(this);
        // The object name is the profile key, so each box can be found by it.
        box->setObjectName(
            QString::fromLatin1(row.key.data(), static_cast<qsizetype>(row.key.size())));
        for (const settings::UnitChoice& choice : row.choices) {
            // The code goes in as item data, so selecting and storing go by code, not by position
            // in the list.
            box->addItem(QLatin1String(choice.label), choice.code);
        }
        form->addRow(QLatin1String(row.label), box);
        m_rows.push_back({row.key, row.defaultCode, box});
    }
}

QComboBox* PropertiesUnits::Choice(std::string_view key) const {
    for (const Row& row : m_rows) {
        if (row.key == key) {
            return row.box;
        }
    }
    return nullptr;
}

void PropertiesUnits::OnInitDialog() {
    for (const Row& row : m_rows) {
        // findData gives -1 for a stored code no item has, which leaves the box with nothing
        // selected.
        row.box->setCurrentIndex(
            row.box->findData(m_profile.ReadInt(kUnitSection, row.key, row.defaultCode)));
    }
}

void PropertiesUnits::OnOK() {
    for (const Row& row : m_rows) {
        // A stored code that no item has stays as it is while nothing else is chosen.
        if (row.box->currentIndex() >= 0) {
            // toInt reads back the code stored as the item's data.
            m_profile.WriteInt(kUnitSection, row.key, row.box->currentData().toInt());
        }
    }
}

}  // namespace vuzeve
