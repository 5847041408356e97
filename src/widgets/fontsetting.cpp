/*
 * Converts between the stored binary font description and QFont, and reads and writes that
 * description in the profile. Reading gives nothing for a missing, empty or too-short value, so
 * callers fall back to their own font. Writing always stores the full description built from the
 * font.
 */
#include "widgets/fontsetting.h"

#include <algorithm>

#include "base/profile.h"

namespace vuzeve {

QFont FontFromLogFont(const LogFont& description, const QFont& base) {
    QFont font = base;
    if (!description.faceName.empty()) {
        font.setFamily(QString::fromLatin1(description.faceName.data(),
                                           static_cast<qsizetype>(description.faceName.size())));
    }
    if (description.height != 0) {
        // Both signs name a height in pixels; we do not distinguish cell from character
        // height. Absurd sizes are held to something readable.
        const int64_t height = description.height;
        // A height of -13 becomes 13 pixels, 200 becomes 96 and 2 becomes 6.
        font.setPixelSize(
            static_cast<int>(std::clamp<int64_t>(height < 0 ? -height : height, 6, 96)));
    }
    // A weight of 0 keeps the base font's weight, and 1000 is held to 900.
    if (description.weight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp(description.weight, 100, 900)));
    }
    font.setItalic(description.italic != 0);
    font.setUnderline(description.underline != 0);
    font.setStrikeOut(description.strikeOut != 0);
    return font;
}

LogFont LogFontFromFont(const QFont& font) {
    LogFont description;
    int pixels = font.pixelSize();
    if (pixels <= 0) {
        // Points to pixels at the usual 96 dots per inch.
        pixels = static_cast<int>(font.pointSizeF() * 96.0 / 72.0 + 0.5);
    }
    // A 10-point font gives 10 × 96 / 72 + 0.5 = 13.83, so 13 pixels, stored as -13;
    // FontFromLogFont reads that back as 13.
    description.height = -pixels;
    description.weight = font.weight();
    description.italic = font.italic() ? 1 : 0;
    description.underline = font.underline() ? 1 : 0;
    description.strikeOut = font.strikeOut() ? 1 : 0;
    description.pitchAndFamily = font.fixedPitch() ? 1 : 0;
    // The cut to kFaceNameSize - 1 bytes leaves the last byte of the 32-byte field for a
    // terminating zero.
    description.faceName = font.family().toLatin1().left(LogFont::kFaceNameSize - 1).toStdString();
    return description;
}

std::optional<QFont> ReadFontSetting(const Profile& profile, std::string_view section,
                                     std::string_view key) {
    const auto bytes = profile.ReadBinary(section, key);
    if (!bytes || bytes->empty()) {
        return std::nullopt;
    }
    const auto description = LogFont::Parse(*bytes);
    if (!description) {
        return std::nullopt;
    }
    return FontFromLogFont(*description);
}

void WriteFontSetting(Profile& profile, std::string_view section, std::string_view key,
                      const QFont& font) {
    profile.WriteBinary(section, key, LogFontFromFont(font).Serialise());
}

}  // namespace vuzeve
