#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "aprs/lineend.h"

namespace vuzeve {

// Puts the server's lines back together from whatever pieces the socket receives. CR and LF
// both end a line, so CR LF pairs give no empty lines; empty lines are never reported. A line
// longer than kMaxLine bytes is cut to its first kMaxLine bytes and the rest of it, up to its
// end, is skipped, so a server that never ends a line cannot make the buffer grow.
class GatewayLineAssembler {
public:
    static constexpr size_t kMaxLine = 10000;

    // Calls onLine(std::string_view) for every line that `bytes` completes, in order. The view
    // is valid only during the call.
    template <typename OnLine>
    void Feed(std::string_view bytes, OnLine&& onLine) {
        const char* at = bytes.data();
        const char* const end = at + bytes.size();
        while (at < end) {
            const char* stop = FindLineEnd(at, end);
            const std::string_view piece(at, static_cast<size_t>(stop - at));
            if (stop == end) {
                Keep(piece);
                return;
            }
            if (m_line.empty()) {
                // The whole line is in this receive: no copy.
                if (!piece.empty()) {
                    onLine(piece.substr(0, kMaxLine));
                }
            } else {
                Keep(piece);
                if (!m_line.empty()) {
                    onLine(std::string_view(m_line));
                }
                m_line.clear();
            }
            at = stop + 1;
        }
    }

    // Forgets a partly received line (the connection ended).
    void Reset() { m_line.clear(); }

    // Bytes of the line not yet ended.
    size_t Pending() const { return m_line.size(); }

private:
    // Once the line holds kMaxLine bytes, the rest of it is dropped here.
    void Keep(std::string_view piece) { m_line.append(piece.substr(0, kMaxLine - m_line.size())); }

    std::string m_line;
};

}  // namespace vuzeve
