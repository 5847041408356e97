/*
 * Decides whether a call is still the placeholder by trimming blanks, cutting off any SSID and
 * comparing the rest without regard to letter case.
 */
#include "base/owncall.h"

#include <cctype>

namespace vuzeve {

namespace {

// Only `a` is folded, so `b` must already be uppercase: "nocall" matches "NOCALL".
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsDefaultCall(std::string_view call) {
    while (!call.empty() && std::isspace(static_cast<unsigned char>(call.front()))) {
        call.remove_prefix(1);
    }
    while (!call.empty() && std::isspace(static_cast<unsigned char>(call.back()))) {
        call.remove_suffix(1);
    }
    // "NOCALL-9" leaves "NOCALL"; "-5" leaves an empty base, which also counts as default.
    const std::string_view base = call.substr(0, call.find('-'));
    return base.empty() || SameLetters(base, "NOCALL") || SameLetters(base, "N0CALL");
}

}  // namespace vuzeve
