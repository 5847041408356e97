#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuzeve {

// The operator's settings: named values in sections. Every reader passes its own default and
// reads at the moment of use; nothing is cached on our side. Section and key names compare
// without regard to case ("LABELType" and "LABELTYPE" are one value).
class Profile {
public:
    virtual ~Profile() = default;

    virtual std::string ReadText(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const = 0;
    // A stored value that is not a number reads as the default.
    virtual int32_t ReadInt(std::string_view section, std::string_view key,
                            int32_t defaultValue) const = 0;
    virtual std::optional<std::vector<uint8_t>> ReadBinary(std::string_view section,
                                                           std::string_view key) const = 0;

    virtual void WriteText(std::string_view section, std::string_view key,
                           std::string_view value) = 0;
    virtual void WriteInt(std::string_view section, std::string_view key, int32_t value) = 0;
    virtual void WriteBinary(std::string_view section, std::string_view key,
                             const std::vector<uint8_t>& value) = 0;
};

// Parses a whole decimal number with optional sign and surrounding blanks; nothing else.
std::optional<int32_t> ParseProfileInt(std::string_view text);

}  // namespace vuzeve
