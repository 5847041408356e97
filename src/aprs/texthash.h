#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vuzeve {

// A 64-bit hash of a short text (calls, heard paths): one multiply-and-shift mix per eight
// bytes costs a fraction of the library's general string hash, and spreads the low bits an
// index masks.
inline uint64_t HashText(std::string_view text) {
    const auto mix = [](uint64_t x) {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ULL;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    };
    uint64_t hash = 0x9e3779b97f4a7c15ULL ^ text.size();
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        hash = mix(hash ^ word);
    }
    uint64_t tail = 0;
    for (size_t i = at; i < text.size(); ++i) {
        tail |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i - at));
    }
    return mix(hash ^ tail);
}

}  // namespace vuzeve
