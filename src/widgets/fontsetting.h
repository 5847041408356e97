#pragma once

#include <QFont>
#include <optional>
#include <string_view>

#include "widgets/logfont.h"

namespace vuzeve {

class Profile;

// Conversions between the stored font description and Qt fonts.
QFont FontFromLogFont(const LogFont& description, const QFont& base = QFont());
LogFont LogFontFromFont(const QFont& font);

// The font stored under `key` (binary) in `section`, or nothing when none is stored or the
// value is unusable.
std::optional<QFont> ReadFontSetting(const Profile& profile, std::string_view section,
                                     std::string_view key);
void WriteFontSetting(Profile& profile, std::string_view section, std::string_view key,
                      const QFont& font);

}  // namespace vuzeve
