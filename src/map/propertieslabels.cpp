/*
 * Builds a settings page for how labels look, whether coverage areas are drawn, how long stations
 * are kept and whether the first-time balloon shows, and moves these values between the page's
 * widgets and a Profile. The constructor only creates and lays out the widgets. OnInitDialog reads
 * each value from the profile, with a default for a missing key, and OnOK writes them back, so
 * between the two calls the widgets hold the edited values. Most values live in one section. The
 * expiry minutes use the section and key that StationDatabase names, so this page and the station
 * database share that setting.
 */
#include "map/propertieslabels.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "aprs/stationdatabase.h"
#include "base/profile.h"
#include "map/labelstyle.h"
#include "widgets/colorbutton.h"
#include "widgets/fontbutton.h"

namespace vuzeve {

namespace {

constexpr const char* kSection = "SETTINGS";
// Each name's position is the number stored under TEXTBORDER. The constructor attaches the index
// as item data, OnOK writes that data, and OnInitDialog selects the stored number as an index.
// Reordering the names therefore changes what stored numbers mean.
constexpr const char* kBorders[] = {"No Border", "Rectangle", "Round Rect", "Raised"};
// Each position becomes the id of its radio button in the orientation group, and that id is the
// number OnOK stores as the label type.
constexpr const char* kOrientations[] = {"Above the icon, to its right",
                                         "Beside the icon, level with its top",
                                         "No label, the icon only"};

}  // namespace

PropertiesLabels::PropertiesLabels(Profile& profile, QWidget* parent)
    : PropertyPage(QStringLiteral("Labels"), parent), m_profile(profile) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    auto* colours = new QHBoxLayout;
    m_textColor = new ColorButton(QStringLiteral("Text Color"), this);
    m_textColor->setObjectName(QStringLiteral("TextColor"));
    m_backColor = new ColorButton(QStringLiteral("Background Color"), this);
    m_backColor->setObjectName(QStringLiteral("BackgroundColor"));
    m_font = new FontButton(QStringLiteral("Font"), this);
    m_font->setObjectName(QStringLiteral("Font"));
    colours->addWidget(m_textColor);
    colours->addWidget(m_backColor);
    colours->addWidget(m_font);
    colours->addStretch(1);
    // Inserted at position 0, the colour and font row sits above the form even though the form was
    // added to the layout first.
    layout->insertLayout(0, colours);

    m_border = new QComboBox(this);
    m_border->setObjectName(QStringLiteral("Border"));
    // Item data equals the item's index, so currentData() and currentIndex() give the same number.
    for (int value = 0; value < static_cast<int>(std::size(kBorders)); ++value) {
        m_border->addItem(QLatin1String(kBorders[value]), value);
    }
    form->addRow(QStringLiteral("Border"), m_border);

    auto* orientation = new QGroupBox(QStringLiteral("Label Orientation"), this);
    auto* radios = new QVBoxLayout(orientation);
    m_orientation = new QButtonGroup(this);
    for (int value = 0; value < static_cast<int>(std::size(kOrientations)); ++value) {
        auto* radio = new QRadioButton(QLatin1String(kOrientations[value]), orientation);
        m_orientation->addButton(radio, value);
        radios->addWidget(radio);
    }
    layout->addWidget(orientation);

    m_coverage = new QCheckBox(QStringLiteral("Draw Coverage Area (if Available)."), this);
    m_coverage->setObjectName(QStringLiteral("DrawCoverage"));
    layout->addWidget(m_coverage);

    auto* expireRow = new QHBoxLayout;
    m_expire = new QSpinBox(this);
    m_expire->setObjectName(QStringLiteral("DeleteStationAfter"));
    // QSpinBox::setValue clamps a stored value into this range, so a larger number read from the
    // profile shows as the maximum.
    m_expire->setRange(0, 9999999);
    expireRow->addWidget(new QLabel(QStringLiteral("Delete Station After"), this));
    expireRow->addWidget(m_expire);
    expireRow->addWidget(new QLabel(QStringLiteral("Minutes"), this));
    expireRow->addStretch(1);
    layout->addLayout(expireRow);

    m_balloon = new QCheckBox(QStringLiteral("Show First Time Balloon Tip"), this);
    m_balloon->setObjectName(QStringLiteral("FirstTimeBalloon"));
    layout->addWidget(m_balloon);
    // The trailing stretch keeps all the widgets packed at the top of the page.
    layout->addStretch(1);
}

void PropertiesLabels::OnInitDialog() {
    m_textColor->SetColorRef(m_profile.ReadInt(kSection, "LABELTEXTCOLOR", 0));
    m_backColor->SetColorRef(m_profile.ReadInt(kSection, "LABELBACKCOLOR", 0xC0C0C0));
    // The page's own font is the fallback when the profile holds no font under this key.
    m_font->Load(m_profile, kSection, "TEXTFONT", font());
    m_border->setCurrentIndex(m_profile.ReadInt(kSection, "TEXTBORDER", LabelStyle::kRoundRect));
    // QButtonGroup::button returns null for an id with no button, so a stored number outside 0..2
    // leaves every radio unchecked.
    if (QAbstractButton* radio = m_orientation->button(
            m_profile.ReadInt(kSection, "LABELType", LabelStyle::kAboveRight))) {
        radio->setChecked(true);
    }
    // The checkboxes are stored as 1 or 0; on reading, any nonzero number counts as checked.
    m_coverage->setChecked(m_profile.ReadInt(kSection, "PHGRANGEDRAW", 0) != 0);
    m_expire->setValue(m_profile.ReadInt(StationDatabase::kExpireSection,
                                         StationDatabase::kExpireKey,
                                         StationDatabase::kDefaultExpireMinutes));
    m_balloon->setChecked(m_profile.ReadInt(kSection, "FIRSTTIMEBALLOON", 1) != 0);
}

void PropertiesLabels::OnOK() {
    m_profile.WriteInt(kSection, "LABELTEXTCOLOR", m_textColor->ColorRef());
    m_profile.WriteInt(kSection, "LABELBACKCOLOR", m_backColor->ColorRef());
    m_font->Store(m_profile, kSection, "TEXTFONT");
    // An index of -1 means nothing is selected; the value already in the profile is then left as
    // it is.
    if (m_border->currentIndex() >= 0) {
        m_profile.WriteInt(kSection, "TEXTBORDER", m_border->currentData().toInt());
    }
    // checkedId() is -1 when no radio is checked, for example after an out-of-range stored value;
    // nothing is written then.
    if (m_orientation->checkedId() >= 0) {
        m_profile.WriteInt(kSection, "LABELTYPE", m_orientation->checkedId());
    }
    m_profile.WriteInt(kSection, "PHGRANGEDRAW", m_coverage->isChecked() ? 1 : 0);
    m_profile.WriteInt(StationDatabase::kExpireSection, StationDatabase::kExpireKey,
                       m_expire->value());
    m_profile.WriteInt(kSection, "FIRSTTIMEBALLOON", m_balloon->isChecked() ? 1 : 0);
}

}  // namespace vuzeve
