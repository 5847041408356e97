#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vuzeve {

// Cuts a received byte stream into lines at CR or LF, whatever mix of them the receiver
// sends. A line not ended yet waits for the next read: a sentence split across two reads is
// whole again. Empty lines are skipped; a line longer than kMaxLine is dropped whole (no
// sentence is that long), so a stream without line ends never grows the buffer.
class NmeaLineAssembler {
public:
    static constexpr size_t kMaxLine = 512;

    // Calls `onLine(std::string_view)` for every line that `bytes` ends, in order, without
    // its line end. The view is valid only during the call.
    template <class OnLine>
    void Feed(std::string_view bytes, OnLine&& onLine);

    // Forgets the unfinished line (a new connection starts a new stream).
    void Reset() {
        m_partial.clear();
        m_overlong = false;
    }
    size_t PendingBytes() const { return m_partial.size(); }

private:
    static bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

    std::string m_partial;
    bool m_overlong = false;  // dropping the rest of a line that grew too long
};

template <class OnLine>
void NmeaLineAssembler::Feed(std::string_view bytes, OnLine&& onLine) {
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = pos;
        while (end < bytes.size() && !IsLineEnd(bytes[end])) {
            ++end;
        }
        const std::string_view piece = bytes.substr(pos, end - pos);
        if (end == bytes.size()) {
            // No line end in what is left: keep it for the next read.
            if (!m_overlong) {
                if (m_partial.size() + piece.size() > kMaxLine) {
                    m_partial.clear();
                    m_overlong = true;
                } else {
                    m_partial.append(piece);
                }
            }
            return;
        }
        if (m_overlong) {
            m_overlong = false;
        } else if (m_partial.empty()) {
            if (!piece.empty() && piece.size() <= kMaxLine) {
                onLine(piece);
            }
        } else {
            if (m_partial.size() + piece.size() <= kMaxLine) {
                m_partial.append(piece);
                onLine(std::string_view(m_partial));
            }
            m_partial.clear();
        }
        pos = end + 1;
    }
}

}  // namespace vuzeve
