/*
 * Turns the stored label settings into a LabelStyle, reading each key with a default and bringing
 * the border and label type back into their ranges.
 */
#include "map/labelstyle.h"

#include "base/profile.h"
#include "widgets/fontsetting.h"

namespace vuzeve {

QColor ColourFromColorRef(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // The low byte is red, then green, then blue, and the top byte is dropped: 0x0000FF gives pure
    // red, 0xC0C0C0 grey 192.
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

LabelStyle ReadLabelStyle(const Profile& profile, const QFont& defaultFont) {
    LabelStyle style;
    style.backColour = ColourFromColorRef(profile.ReadInt("SETTINGS", "LABELBACKCOLOR", 0xC0C0C0));
    style.textColour = ColourFromColorRef(profile.ReadInt("SETTINGS", "LABELTEXTCOLOR", 0));
    style.font = ReadFontSetting(profile, "SETTINGS", "TEXTFONT").value_or(defaultFont);
    const int border = profile.ReadInt("SETTINGS", "TEXTBORDER", LabelStyle::kRoundRect);
    // A stored 7 or -1 falls back to kRoundRect (2); the values 0 to 3 are kept as they are.
    style.border = border >= LabelStyle::kNoBorder && border <= LabelStyle::kRaised
                       ? border
                       : LabelStyle::kRoundRect;
    const int type = profile.ReadInt("SETTINGS", "LABELTYPE", LabelStyle::kAboveRight);
    style.labelType = type >= LabelStyle::kAboveRight && type <= LabelStyle::kIconOnly
                          ? type
                          : LabelStyle::kAboveRight;
    style.drawAllCoverage = profile.ReadInt("SETTINGS", "PHGRANGEDRAW", 0) != 0;
    return style;
}

}  // namespace vuzeve
