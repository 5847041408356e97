/*
 * Tests MsgFile, which parses and serialises a message store. The store is a header holding a
 * version and the last sequence counter, followed by fixed-size records of message fields, heard
 * path slots, a path count and a node. Parse must match a golden file field by field, and
 * Serialize must rebuild that file byte for byte. Damaged input must lose only what is incomplete
 * or impossible.
 */
#include "messaging/msgfile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/fakes.h"

namespace vuzeve {
namespace {

// The two records of tests/data/msg_golden.dat (see make_msg_golden.py beside it).
std::vector<MessageRecord> GoldenRecords() {
    // The records that Parse must return for the golden file and that Serialize must write into
    // it.
    MessageRecord heard;
    heard.source = "DL1ABC";
    heard.addressee = "N0CALL";
    heard.text = "Hello from the hill";
    // Two heard paths, the second of them empty, so an empty slot within the count is still kept.
    heard.heardPaths = {"WIDE1-1,DIGI1", ""};
    heard.port = 0;
    heard.sequence = 12;
    heard.number = "12";  // a number read back is the decimal form of the value
    heard.ownMarker = MessageRecord::kOtherStation;
    heard.acknowledged = false;
    heard.timeFirstHeard = {2026, 1, 0, 4, 11, 58, 30, 0};
    heard.node = "DIGI1";

    MessageRecord own;
    own.source = "N0CALL";
    own.addressee = "DL1ABC";
    own.text = "Reply";
    own.port = 1;
    own.sequence = 99999;
    own.number = "99999";
    own.ownMarker = MessageRecord::kOwnMessage;
    own.acknowledged = true;
    own.timeFirstHeard = {2026, 1, 0, 4, 11, 59, 15, 250};
    own.node = "Direct";
    return {heard, own};
}

// The offsets below are kHeader plus a place inside the record, so they follow the sizes that
// MsgFile declares.
constexpr size_t kRecord = MsgFile::kRecordSize;
constexpr size_t kHeader = MsgFile::kHeaderSize;

// Writes little-endian, lowest byte first; for example, -5 is written as FB FF FF FF.
void PutI32At(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
}

TEST(MsgFile, GoldenFileReadsFieldByField) {
    const MsgFile::Contents contents = MsgFile::Parse(test::ReadTestFile("msg_golden.dat"));
    ASSERT_TRUE(contents.lastSequence.has_value());
    EXPECT_EQ(*contents.lastSequence, 42);
    EXPECT_EQ(contents.records, GoldenRecords());
}

TEST(MsgFile, WritesTheGoldenFileByteForByte) {
    EXPECT_EQ(MsgFile::Serialize(42, GoldenRecords()), test::ReadTestFile("msg_golden.dat"));
}

// The counter needs the whole header, and a record counts only when all kRecord bytes are present:
// kHeader + kRecord + 10 bytes still give one record, and the ten extra bytes are ignored.
TEST(MsgFile, ShortFilesKeepWhatIsWhole) {
    const std::vector<uint8_t> golden = test::ReadTestFile("msg_golden.dat");
    const struct {
        const char* name;
        size_t size;
        bool hasSequence;
        size_t records;
    } cases[] = {
        {"Empty", 0, false, 0},
        {"PartOfVersion", 3, false, 0},
        {"VersionOnly", 4, false, 0},
        {"PartOfCounter", 7, false, 0},
        {"HeaderOnly", kHeader, true, 0},
        {"PartialFirstRecord", kHeader + kRecord - 1, true, 0},
        {"OneRecordAndAPiece", kHeader + kRecord + 10, true, 1},
        {"Whole", golden.size(), true, 2},
    };
    for (const auto& c : cases) {
        const MsgFile::Contents contents =
            MsgFile::Parse(std::span<const uint8_t>(golden.data(), c.size));
        EXPECT_EQ(contents.lastSequence.has_value(), c.hasSequence) << c.name;
        EXPECT_EQ(contents.records.size(), c.records) << c.name;
    }
}

TEST(MsgFile, OtherVersionsAreIgnoredAsAWhole) {
    // Neighbouring, zero and negative versions drop the counter and the records alike.
    for (int32_t version : {4, 6, 0, -5}) {
        std::vector<uint8_t> bytes = test::ReadTestFile("msg_golden.dat");
        PutI32At(bytes, 0, version);
        const MsgFile::Contents contents = MsgFile::Parse(bytes);
        EXPECT_FALSE(contents.lastSequence.has_value()) << version;
        EXPECT_TRUE(contents.records.empty()) << version;
    }
}

// Records are taken as they stand, but a damaged one must not read past its fields nor claim
// more heard paths than there are.
TEST(MsgFile, DamagedRecordStaysInsideItsFields) {
    std::vector<uint8_t> bytes = test::ReadTestFile("msg_golden.dat");
    const size_t r = kHeader;
    // Each field is filled to its full width with no zero; the source keeps 14 of its 15 bytes,
    // the text 99 of 100 and the node 15 of 16, one byte less than the width each time.
    std::memset(bytes.data() + r + 0, 'S', 15);     // source without its zero
    std::memset(bytes.data() + r + 30, 'T', 100);   // text without its zero
    std::memset(bytes.data() + r + 4164, 'N', 16);  // node without its zero, up to the count
    // Slot 3 lies beyond the stored count of 2, so its bytes must not show up in heardPaths.
    std::memset(bytes.data() + r + 130 + 3 * 400, 'P', 400);  // a full slot beyond the count
    const MessageRecord record = MsgFile::Parse(bytes).records.at(0);
    EXPECT_EQ(record.source, std::string(14, 'S'));
    EXPECT_EQ(record.addressee, "N0CALL");
    EXPECT_EQ(record.text, std::string(99, 'T'));
    EXPECT_EQ(record.node, std::string(15, 'N'));
    EXPECT_EQ(record.heardPaths, (std::vector<std::string>{"WIDE1-1,DIGI1", ""}));

    // What was read is written back as it was read.
    const std::vector<uint8_t> again = MsgFile::Serialize(0, {record});
    EXPECT_EQ(MsgFile::Parse(again).records.at(0), record);
}

// Ten slots at 130 + slot * 400 each start with their own letter. The count at 4180 is clamped to
// 0..9, so a negative count keeps none, and 10 or more keeps the first nine in order.
TEST(MsgFile, HeardPathCountIsClamped) {
    const struct {
        int32_t stored;
        size_t kept;
    } cases[] = {{-3, 0}, {0, 0}, {4, 4}, {9, 9}, {10, 9}, {57, 9}};
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = test::ReadTestFile("msg_golden.dat");
        for (size_t slot = 0; slot < 10; ++slot) {
            bytes[kHeader + 130 + slot * 400] = static_cast<uint8_t>('a' + slot);
        }
        PutI32At(bytes, kHeader + 4180, c.stored);
        const MessageRecord record = MsgFile::Parse(bytes).records.at(0);
        ASSERT_EQ(record.heardPaths.size(), c.kept) << c.stored;
        for (size_t slot = 0; slot < c.kept; ++slot) {
            EXPECT_EQ(record.heardPaths[slot].front(), static_cast<char>('a' + slot));
        }
    }
}

}  // namespace
}  // namespace vuzeve
