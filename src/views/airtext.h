#pragma once

#include <QString>
#include <string_view>

namespace vuzeve {

// Text received over the air or from the internet: UTF-8 when the bytes are valid UTF-8,
// else Latin-1 (so every byte shows as some character and nothing is dropped).
QString DecodeAirText(std::string_view bytes);

}  // namespace vuzeve
