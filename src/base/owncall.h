#pragma once

#include <string_view>

namespace vuzeve {

// True while a source call is not yet the operator's own: empty, or the placeholder a new
// installation starts with ("NOCALL", also written "N0CALL"), with or without an SSID and in
// any letter case. Nothing is transmitted under such a call.
bool IsDefaultCall(std::string_view call);

}  // namespace vuzeve
