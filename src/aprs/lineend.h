#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vuzeve {

// The first CR or LF in [at, end), or `end`. Eight bytes are looked at in one step: a line of
// the internet feed is some 90 bytes, and every frame's lines are searched on the way in.
inline const char* FindLineEnd(const char* at, const char* end) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    while (end - at >= 8) {
        uint64_t word = 0;
        std::memcpy(&word, at, 8);
        const uint64_t cr = word ^ (kOnes * '\r');
        const uint64_t lf = word ^ (kOnes * '\n');
        // A byte of `cr` or `lf` that is zero sets its high bit here; bytes above the first such
        // byte may be set wrongly, so only the lowest counts (little-endian: the first byte).
        const uint64_t found = ((cr - kOnes) & ~cr & kHighs) | ((lf - kOnes) & ~lf & kHighs);
        if (found != 0) {
            if constexpr (std::endian::native == std::endian::little) {
                return at + __builtin_ctzll(found) / 8;
            }
            break;
        }
        at += 8;
    }
    while (at < end && *at != '\r' && *at != '\n') {
        ++at;
    }
    return at;
}

}  // namespace vuzeve
