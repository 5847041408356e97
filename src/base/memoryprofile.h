/*
 * Declares the in-memory Profile used by tests: one ordered map from a folded section-and-key
 * string to a tagged value. Contains and Remove go beyond the Profile interface so tests can check
 * and clear entries, using the same case folding as the reads.
 */
#pragma once

#include <map>
#include <string>

#include "base/profile.h"

namespace vuzeve {

// A profile held in memory: the tests' settings store.
class MemoryProfile : public Profile {
public:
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

    bool Contains(std::string_view section, std::string_view key) const;
    void Remove(std::string_view section, std::string_view key);

private:
    // Only the member selected by `type` is meaningful; the others stay at their defaults because
    // every write resets the whole Value first.
    struct Value {
        enum class Type { Text, Int, Binary } type = Type::Text;
        std::string text;
        int32_t number = 0;
        std::vector<uint8_t> bytes;
    };
    static std::string MakeKey(std::string_view section, std::string_view key);

    std::map<std::string, Value> m_values;
};

}  // namespace vuzeve
