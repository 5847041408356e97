/*
 * Keeps the profile in a QSettings INI file. Every read and write first resolves the stored
 * "section/key" path through FindPath, so lookups ignore letter case and writes reuse the spelling
 * already on disk. Text, integers and raw bytes share one store; bytes are kept as QByteArray
 * values, which is how the binary read recognises them.
 */
#include "base/qtprofile.h"

namespace vuzeve {

namespace {

QString FromView(std::string_view text) {
    // Latin-1 maps each byte to one character, so any byte sequence in a section or key name
    // converts without failing.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtProfile::QtProfile()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("ROVODIR"), QStringLiteral("Vuzeve"))) {
}

QtProfile::QtProfile(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

QString QtProfile::FindPath(std::string_view section, std::string_view key) const {
    const QString wantedSection = FromView(section);
    const QString wantedKey = FromView(key);
    const QString exact = wantedSection + u'/' + wantedKey;
    // The exact spelling is tried first; the case-insensitive scan is needed only when the stored
    // spelling differs.
    if (m_settings->contains(exact)) {
        return exact;
    }
    // Only top-level groups are searched, so a section matches only as a whole group name.
    const QStringList groups = m_settings->childGroups();
    for (const QString& group : groups) {
        if (group.compare(wantedSection, Qt::CaseInsensitive) != 0) {
            continue;
        }
        // Listing a group's keys means entering it; endGroup right away restores the root so later
        // paths stay absolute.
        m_settings->beginGroup(group);
        const QStringList keys = m_settings->childKeys();
        m_settings->endGroup();
        for (const QString& stored : keys) {
            if (stored.compare(wantedKey, Qt::CaseInsensitive) == 0) {
                // The first matching group and key in QSettings' listing order wins when several
                // spellings coexist.
                return group + u'/' + stored;
            }
        }
    }
    return {};
}

std::string QtProfile::ReadText(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const QString path = FindPath(section, key);
    if (path.isEmpty()) {
        return std::string(defaultValue);
    }
    const QVariant value = m_settings->value(path);
    // Byte-array values come back byte for byte; anything else goes through QString and comes out
    // as UTF-8.
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return value.toString().toStdString();
}

int32_t QtProfile::ReadInt(std::string_view section, std::string_view key,
                           int32_t defaultValue) const {
    const QString path = FindPath(section, key);
    if (path.isEmpty()) {
        return defaultValue;
    }
    // An existing key whose text ParseProfileInt rejects also yields the default.
    return ParseProfileInt(m_settings->value(path).toString().toStdString()).value_or(defaultValue);
}

std::optional<std::vector<uint8_t>> QtProfile::ReadBinary(std::string_view section,
                                                          std::string_view key) const {
    const QString path = FindPath(section, key);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QVariant value = m_settings->value(path);
    // A key that holds text rather than bytes counts as absent here, not as an error.
    if (value.typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    const QByteArray bytes = value.toByteArray();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void QtProfile::Write(std::string_view section, std::string_view key, const QVariant& value) {
    QString path = FindPath(section, key);
    // Writing a case variant of an existing key overwrites that key instead of adding a second
    // one.
    if (path.isEmpty()) {
        path = FromView(section) + u'/' + FromView(key);
    }
    m_settings->setValue(path, value);
}

void QtProfile::WriteText(std::string_view section, std::string_view key, std::string_view value) {
    // The view is copied into a std::string because fromStdString takes one, and it reads those
    // bytes as UTF-8.
    Write(section, key, QString::fromStdString(std::string(value)));
}

void QtProfile::WriteInt(std::string_view section, std::string_view key, int32_t value) {
    Write(section, key, value);
}

void QtProfile::WriteBinary(std::string_view section, std::string_view key,
                            const std::vector<uint8_t>& value) {
    Write(section, key,
          QByteArray(reinterpret_cast<const char*>(value.data()),
                     static_cast<qsizetype>(value.size())));
}

}  // namespace vuzeve
