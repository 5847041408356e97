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

// The 0x00BBGGRR value of a colour.
inline int32_t ToColorRef(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return static_cast<int32_t>(static_cast<uint32_t>(rgb.red()) |
                                (static_cast<uint32_t>(rgb.green()) << 8) |
                                (static_cast<uint32_t>(rgb.blue()) << 16));
}

}  // namespace vuzeve
