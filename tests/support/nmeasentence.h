#pragma once

#include <cstdio>
#include <string>

namespace vuzeve::test {

// `body` ("$GPGLL,…") with its "*hh" checksum and a line end, as a receiver sends it.
inline std::string NmeaSentence(const std::string& body) {
    unsigned sum = 0;
    for (size_t i = 1; i < body.size(); ++i) {
        sum ^= static_cast<unsigned char>(body[i]);
    }
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return body + tail;
}

}  // namespace vuzeve::test
