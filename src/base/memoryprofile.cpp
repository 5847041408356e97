/*
 * Keeps settings in memory under case-folded section and key names, and provides the integer
 * parser the profile readers share. Each value remembers whether it was written as text, integer
 * or bytes. Reads convert where a conversion is meaningful and otherwise return the caller's
 * default. Each write replaces the whole value, type included.
 */
#include "base/memoryprofile.h"

#include <cctype>
#include <charconv>

namespace vuzeve {

// Examples: " +42 " gives 42 and "-7" gives -7. "4x", "", "+", "++1" and "3000000000" (out of
// range) give nothing, because only one plus is stripped and from_chars must consume every
// remaining character.
std::optional<int32_t> ParseProfileInt(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Uppercasing makes "LabelType" and "LABELTYPE" one entry. The newline keeps section "AB" with key
// "C" apart from section "A" with key "BC", provided neither name contains one.
std::string MemoryProfile::MakeKey(std::string_view section, std::string_view key) {
    std::string result;
    result.reserve(section.size() + key.size() + 1);
    for (char c : section) {
        result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    result += '\n';
    for (char c : key) {
        result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::string MemoryProfile::ReadText(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    auto it = m_values.find(MakeKey(section, key));
    if (it == m_values.end()) {
        return std::string(defaultValue);
    }
    // An integer reads as its decimal text; bytes read as their raw characters.
    if (it->second.type == Value::Type::Int) {
        return std::to_string(it->second.number);
    }
    if (it->second.type == Value::Type::Binary) {
        return std::string(it->second.bytes.begin(), it->second.bytes.end());
    }
    return it->second.text;
}

int32_t MemoryProfile::ReadInt(std::string_view section, std::string_view key,
                               int32_t defaultValue) const {
    auto it = m_values.find(MakeKey(section, key));
    if (it == m_values.end()) {
        return defaultValue;
    }
    if (it->second.type == Value::Type::Int) {
        return it->second.number;
    }
    // Only text can become a number; bytes always give the default.
    if (it->second.type == Value::Type::Text) {
        return ParseProfileInt(it->second.text).value_or(defaultValue);
    }
    return defaultValue;
}

std::optional<std::vector<uint8_t>> MemoryProfile::ReadBinary(std::string_view section,
                                                              std::string_view key) const {
    auto it = m_values.find(MakeKey(section, key));
    // Only values written by WriteBinary qualify; text and integers give nothing.
    if (it == m_values.end() || it->second.type != Value::Type::Binary) {
        return std::nullopt;
    }
    return it->second.bytes;
}

void MemoryProfile::WriteText(std::string_view section, std::string_view key,
                              std::string_view value) {
    Value& v = m_values[MakeKey(section, key)];
    // The reset drops fields left over from an earlier type, e.g. the bytes of a binary value
    // later overwritten with text.
    v = Value{};
    v.type = Value::Type::Text;
    v.text = value;
}

void MemoryProfile::WriteInt(std::string_view section, std::string_view key, int32_t value) {
    Value& v = m_values[MakeKey(section, key)];
    v = Value{};
    v.type = Value::Type::Int;
    v.number = value;
}

void MemoryProfile::WriteBinary(std::string_view section, std::string_view key,
                                const std::vector<uint8_t>& value) {
    Value& v = m_values[MakeKey(section, key)];
    v = Value{};
    v.type = Value::Type::Binary;
    v.bytes = value;
}

bool MemoryProfile::Contains(std::string_view section, std::string_view key) const {
    return m_values.count(MakeKey(section, key)) != 0;
}

void MemoryProfile::Remove(std::string_view section, std::string_view key) {
    m_values.erase(MakeKey(section, key));
}

}  // namespace vuzeve
