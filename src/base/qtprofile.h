#pragma once

#include <QSettings>
#include <memory>

#include "base/profile.h"

namespace vuzeve {

// The settings profile in an INI file: ~/.config/ROVODIR/Vuzeve.ini, or a file of the
// caller's choice (a home folder given on the command line keeps its own settings).
// Keys keep the spelling they were first written with; lookups ignore letter case.
class QtProfile : public Profile {
public:
    QtProfile();
    explicit QtProfile(const QString& iniPath);

    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const override;
    int32_t ReadInt(std::string_view section, std::string_view key,
                    int32_t defaultValue) const override;
    std::optional<std::vector<uint8_t>> ReadBinary(std::string_view section,
                                                   std::string_view key) const override;

    void WriteText(std::string_view section, std::string_view key, std::string_view value) override;
    void WriteInt(std::string_view section, std::string_view key, int32_t value) override;
    void WriteBinary(std::string_view section, std::string_view key,
                     const std::vector<uint8_t>& value) override;

    void Sync() { m_settings->sync(); }
    QString FileName() const { return m_settings->fileName(); }

private:
    // The stored "section/key" path matching without regard to case, or empty.
    QString FindPath(std::string_view section, std::string_view key) const;
    void Write(std::string_view section, std::string_view key, const QVariant& value);

    std::unique_ptr<QSettings> m_settings;
};

}  // namespace vuzeve
