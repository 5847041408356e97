/*
 * Converts the message records to and from the bytes of the message file. A file is a header of
 * two 32-bit values, a version and the last sequence number, followed by fixed-size records. Parse
 * gives up on a wrong version and otherwise reads as many whole records as fit. Serialize writes
 * the header, then each record through SerializeRecord. Each text field is one byte wider than the
 * matching MessageRecord limit, so every stored text keeps its terminating zero.
 */
#include "messaging/msgfile.h"

#include <algorithm>
#include <string>

#include "base/binaryio.h"

namespace vuzeve {

namespace {

constexpr size_t kCallField = 15;
constexpr size_t kTextField = 100;
constexpr size_t kPathField = 400;
// Ten path slots against kMaxHeardPaths of nine: at most nine are filled, and the tenth is always
// written as zeros.
constexpr size_t kPathSlots = 10;
constexpr size_t kPaddingBytes = 2;
constexpr size_t kNodeField = 16;

// A field's text without its zero; a field filled to the brim loses its last byte so that
// it still fits when written back.
std::string GetFieldText(ByteReader& reader, size_t size) {
    std::string text = reader.GetText(size);
    // With a 15-byte field, 15 characters read become 14, the most that PutText can write back
    // with its zero.
    if (text.size() > size - 1) {
        text.resize(size - 1);
    }
    return text;
}

}  // namespace

MessageRecord MsgFile::ParseRecord(std::span<const uint8_t, kRecordSize> bytes) {
    ByteReader reader(bytes);
    MessageRecord record;
    record.source = GetFieldText(reader, kCallField);
    record.addressee = GetFieldText(reader, kCallField);
    record.text = GetFieldText(reader, kTextField);
    std::vector<std::string> slots;
    slots.reserve(kPathSlots);
    for (size_t i = 0; i < kPathSlots; ++i) {
        slots.push_back(GetFieldText(reader, kPathField));
    }
    reader.Skip(kPaddingBytes);
    record.port = reader.GetI32();
    record.sequence = reader.GetI32();
    // A sequence of 1 to 99999 gets its decimal text back, so 42 becomes "42". SameNumber then
    // matches it with a received "00042" because both are decimal.
    if (record.sequence > 0 && record.sequence <= 99999) {
        record.number = MessageNumber(std::to_string(record.sequence));
    }
    record.ownMarker = reader.GetI32();
    record.acknowledged = reader.GetI32() != 0;
    record.timeFirstHeard = reader.GetTime();
    record.node = GetFieldText(reader, kNodeField);
    // A damaged count is held to 0..9: 50 keeps nine paths, and -3 keeps none.
    const int32_t count = std::clamp<int32_t>(reader.GetI32(), 0,
                                              static_cast<int32_t>(MessageRecord::kMaxHeardPaths));
    slots.resize(static_cast<size_t>(count));
    record.heardPaths = std::move(slots);
    return record;
}

void MsgFile::SerializeRecord(const MessageRecord& record, std::vector<uint8_t>& out) {
    ByteWriter writer(out);
    writer.PutText(record.source, kCallField);
    writer.PutText(record.addressee, kCallField);
    writer.PutText(record.text, kTextField);
    const size_t count = std::min(record.heardPaths.size(), MessageRecord::kMaxHeardPaths);
    for (size_t i = 0; i < kPathSlots; ++i) {
        if (i < count) {
            writer.PutText(record.heardPaths[i], kPathField);
        } else {
            writer.PutZeros(kPathField);
        }
    }
    writer.PutZeros(kPaddingBytes);
    writer.PutI32(record.port);
    writer.PutI32(record.sequence);
    writer.PutI32(record.ownMarker);
    writer.PutI32(record.acknowledged ? 1 : 0);
    writer.PutTime(record.timeFirstHeard);
    writer.PutText(record.node, kNodeField);
    writer.PutI32(static_cast<int32_t>(count));
}

MsgFile::Contents MsgFile::Parse(std::span<const uint8_t> bytes) {
    Contents contents;
    ByteReader reader(bytes);
    const int32_t version = reader.GetI32();
    // Returning here leaves lastSequence unset, so Load keeps its own counter and finds no
    // records.
    if (!reader.Ok() || version != kVersion) {
        return contents;
    }
    const int32_t lastSequence = reader.GetI32();
    if (!reader.Ok()) {
        return contents;
    }
    contents.lastSequence = lastSequence;
    size_t offset = kHeaderSize;
    contents.records.reserve((bytes.size() - offset) / kRecordSize);
    // Trailing bytes shorter than one record are ignored.
    while (bytes.size() - offset >= kRecordSize) {
        contents.records.push_back(
            ParseRecord(std::span<const uint8_t, kRecordSize>(bytes.data() + offset, kRecordSize)));
        offset += kRecordSize;
    }
    return contents;
}

std::vector<uint8_t> MsgFile::Serialize(int32_t lastSequence,
                                        const std::vector<MessageRecord>& records) {
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + kRecordSize * records.size());
    ByteWriter writer(out);
    writer.PutI32(kVersion);
    writer.PutI32(lastSequence);
    for (const MessageRecord& record : records) {
        SerializeRecord(record, out);
    }
    return out;
}

}  // namespace vuzeve
