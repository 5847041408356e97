#pragma once

#include <QColor>
#include <cstdint>

namespace vuzeve {

// A colour as the settings store it: 0x00BBGGRR.
inline QColor FromColorRef(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

}  // namespace vuzeve
