#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "messaging/messagerecord.h"

namespace vuzeve {

// The one reader and writer of "Data/msg.dat": a 32-bit version (5), the last sequence
// number used for an outgoing message, then 4184-byte records back to back, no count.
class MsgFile {
public:
    static constexpr int32_t kVersion = 5;
    static constexpr size_t kHeaderSize = 8;
    static constexpr size_t kRecordSize = 4184;

    struct Contents {
        // Nothing when the file is too short or of another version.
        std::optional<int32_t> lastSequence;
        std::vector<MessageRecord> records;
    };

    // Never fails: a short or foreign file gives no records, a partial last record is
    // dropped. Record contents are taken as they stand, except that texts are cut to their
    // fields and a count of heard paths outside 0..9 is clamped.
    static Contents Parse(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> Serialize(int32_t lastSequence,
                                          const std::vector<MessageRecord>& records);

    static MessageRecord ParseRecord(std::span<const uint8_t, kRecordSize> bytes);
    static void SerializeRecord(const MessageRecord& record, std::vector<uint8_t>& out);
};

}  // namespace vuzeve
