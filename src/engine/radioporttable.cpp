#include "engine/radioporttable.h"

#include <algorithm>
#include <charconv>

namespace vuzeve {

void RadioPortTable::Parse(std::string_view text) {
    m_names.clear();
    m_count = 0;

    const size_t end = text.find(';');
    std::string_view first = text.substr(0, end);
    // Decimal reading that stops at the first non-digit, like the engine's own readers.
    while (!first.empty() && first.front() == ' ') {
        first.remove_prefix(1);
    }
    int announced = 0;
    std::from_chars(first.data(), first.data() + first.size(), announced);
    m_count = std::clamp(announced, 0, kCapacity);
    if (end == std::string_view::npos) {
        return;
    }
    std::string_view rest = text.substr(end + 1);
    while (static_cast<int>(m_names.size()) < m_count) {
        const size_t semicolon = rest.find(';');
        if (semicolon == std::string_view::npos) {
            // The last field may come without its ";"; nothing at all means it is missing.
            if (!rest.empty()) {
                m_names.emplace_back(rest.substr(0, kNameLength));
            }
            break;
        }
        m_names.emplace_back(rest.substr(0, std::min(semicolon, kNameLength)));
        rest.remove_prefix(semicolon + 1);
    }
}

std::string_view RadioPortTable::Name(int port) const {
    if (port < 0 || port >= static_cast<int>(m_names.size())) {
        return {};
    }
    return m_names[static_cast<size_t>(port)];
}

void RadioPortTable::Clear() {
    m_count = 0;
    m_names.clear();
}

}  // namespace vuzeve
