/*
 * Lets the operator pick a font and keeps that choice apart from the loaded one. Load sets the
 * shown font from the settings and drops any choice, the dialog or SetChosenFont records a choice,
 * and Store writes only such a choice, so an untouched button leaves the setting as it was.
 */
#include "widgets/fontbutton.h"

#include <QFontDialog>

#include "widgets/fontsetting.h"

namespace vuzeve {

FontButton::FontButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    connect(this, &QPushButton::clicked, this, &FontButton::Choose);
}

void FontButton::Load(const Profile& profile, std::string_view section, std::string_view key,
                      const QFont& fallback) {
    m_current = ReadFontSetting(profile, section, key).value_or(fallback);
    m_chosen.reset();
    ShowName();
}

void FontButton::Store(Profile& profile, std::string_view section, std::string_view key) const {
    if (m_chosen) {
        WriteFontSetting(profile, section, key, *m_chosen);
    }
}

void FontButton::SetChosenFont(const QFont& font) {
    m_chosen = font;
    ShowName();
}

void FontButton::Choose() {
    bool ok = false;
    const QFont font =
        QFontDialog::getFont(&ok, CurrentFont(), this, text(),
                             QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts);
    if (ok) {
        SetChosenFont(font);
    }
}

void FontButton::ShowName() {
    const QFont font = CurrentFont();
    // A font set by pixel size reports a point size of -1, so the tooltip shows the pixel size
    // instead.
    const int size = font.pointSize() > 0 ? font.pointSize() : font.pixelSize();
    setToolTip(QStringLiteral("%1, %2").arg(font.family()).arg(size));
}

}  // namespace vuzeve
