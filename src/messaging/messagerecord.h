#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/systemtime.h"

namespace vuzeve {

// A message number as received, 1 to 5 letters or digits (longer texts are cut), held in
// place: the records are scanned for every message heard, so they stay small.
class MessageNumber {
public:
    static constexpr size_t kMaxSize = 5;

    MessageNumber() = default;
    MessageNumber(std::string_view text) {  // NOLINT: a number is written as its text
        m_size = static_cast<uint8_t>(std::min(text.size(), kMaxSize));
        text.copy(m_text.data(), m_size);
    }

    MessageNumber(const char* text) : MessageNumber(std::string_view(text)) {}  // NOLINT

    std::string_view View() const { return {m_text.data(), m_size}; }
    bool empty() const { return m_size == 0; }
    friend bool operator==(const MessageNumber& a, const MessageNumber& b) {
        return a.View() == b.View();
    }

private:
    std::array<char, kMaxSize> m_text{};
    uint8_t m_size = 0;
};

// One stored APRS message (received, or an own one heard back). Texts never exceed what
// their fields in "Data/msg.dat" can hold, so a record survives a save and load unchanged.
struct MessageRecord {
    // Longest texts, in characters (the file's fields hold one more byte for the zero).
    static constexpr size_t kMaxCall = 14;
    static constexpr size_t kMaxText = 99;
    static constexpr size_t kMaxPath = 399;
    static constexpr size_t kMaxNode = 15;
    // Repeated copies add their via paths here; further copies are only acknowledged.
    static constexpr size_t kMaxHeardPaths = 9;

    static constexpr int32_t kOtherStation = -1;
    static constexpr int32_t kOwnMessage = 0;

    std::string source;     // the frame's AX.25 source
    std::string addressee;  // the message's addressee, without its blank padding
    std::string text;
    std::vector<std::string> heardPaths;  // at most kMaxHeardPaths
    int32_t port = 0;                     // 0-based radio port
    int32_t sequence = 0;                 // 0 when the message carried no decimal number
    // The message number as received (1 to 5 letters or digits; "01" stays "01"), empty when
    // the message carried none. The file keeps only `sequence`: a loaded record gets its
    // decimal form back.
    MessageNumber number;
    int32_t ownMarker = kOtherStation;  // kOwnMessage when the source is the own call
    bool acknowledged = false;
    SystemTime timeFirstHeard;  // UTC
    std::string node;           // the repeating digipeater, or "Direct"

    bool IsOwn() const { return ownMarker == kOwnMessage; }
    // An own message still waiting for its acknowledgement (the view marks it red).
    bool IsOwnUnacknowledged() const { return IsOwn() && !acknowledged; }

    friend bool operator==(const MessageRecord&, const MessageRecord&) = default;
};

}  // namespace vuzeve
