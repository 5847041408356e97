#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vuzeve {

// The packet engine's radio ports: the count it announced and one description per port.
// A port number anywhere in the program is the 0-based position here.
class RadioPortTable {
public:
    // Engines with more ports than this are cut to it: a station has a handful of radios,
    // and the monitor menu gives each port a command id of its own (500 + n).
    static constexpr int kCapacity = 64;
    // A description holds at most this many characters.
    static constexpr size_t kNameLength = 179;

    // Reads the engine's port information: "count;name;name;…". A missing name ends the
    // copying early; the count kept is the one the engine announced (cut to kCapacity).
    void Parse(std::string_view text);

    int Count() const { return m_count; }
    // The stored names (may be fewer than Count()).
    const std::vector<std::string>& Names() const { return m_names; }
    // The description of `port`, or empty when there is none.
    std::string_view Name(int port) const;
    bool Exists(int port) const { return port >= 0 && port < m_count; }
    void Clear();

private:
    int m_count = 0;
    std::vector<std::string> m_names;
};

}  // namespace vuzeve
