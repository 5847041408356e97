#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/systemtime.h"

namespace vuzeve {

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
    std::string number;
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
