#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>

namespace vuzeve {

class Profile;

// How station labels look, as the settings say at the moment of drawing.
struct LabelStyle {
    enum Border { kNoBorder = 0, kRectangle = 1, kRoundRect = 2, kRaised = 3 };
    enum Orientation { kAboveRight = 0, kBesideRight = 1, kIconOnly = 2 };

    QColor textColour{0, 0, 0};
    QColor backColour{0xC0, 0xC0, 0xC0};
    QFont font;
    int border = kRoundRect;
    int labelType = kAboveRight;
    bool drawAllCoverage = false;  // "PHGRANGEDRAW"

    // Whether labels drawn in `other` look the same (size and pixels).
    bool SameLabels(const LabelStyle& other) const {
        return textColour == other.textColour && backColour == other.backColour &&
               font == other.font && border == other.border && labelType == other.labelType;
    }
};

// A colour stored as a 32-bit 0x00BBGGRR value.
QColor ColourFromColorRef(int32_t value);

// Reads "LABELTEXTCOLOR", "LABELBACKCOLOR", "TEXTFONT", "TEXTBORDER", "LABELTYPE" and
// "PHGRANGEDRAW" of section "SETTINGS". Without a usable "TEXTFONT" the labels use
// `defaultFont`; a border or orientation outside its range falls back to its default.
LabelStyle ReadLabelStyle(const Profile& profile, const QFont& defaultFont);

}  // namespace vuzeve
