/*
 * Tests the framing of messages to the engine: a fixed header with little-endian fields at set
 * offsets, followed in transmit frames by an optional path of calls and then the information text.
 * BuildTransmitFrame turns a via string into that path and picks the kind from whether any call
 * survived. The request builders give headers with no data.
 */
#include "engine/engineframe.h"

#include <gtest/gtest.h>

#include <string>

namespace vuzeve {
namespace {

struct TransmitCase {
    const char* name;
    const char* via;
    uint16_t kind;
    std::vector<std::string> calls;
};

class TransmitFrameTest : public ::testing::TestWithParam<TransmitCase> {};

TEST_P(TransmitFrameTest, KindCallsAndLength) {
    const TransmitCase& c = GetParam();
    const std::string info = "=4035.90N/02258.20E-Vuzeve";
    // The arguments are text, source call, destination call, via string and port, as the header
    // checks show.
    auto frame = BuildTransmitFrame(info, "N0CALL-10", "DAR001", c.via, 2);
    ASSERT_TRUE(frame.has_value());
    const auto header = EngineFrameHeader::Decode(frame->data());
    EXPECT_EQ(header.kind, c.kind);
    EXPECT_EQ(header.port, 2u);
    EXPECT_EQ(header.pid, 0);
    EXPECT_EQ(header.CallFrom(), "N0CALL-10");
    EXPECT_EQ(header.CallTo(), "DAR001");
    EXPECT_EQ(header.reserved, 0u);

    // The path is one count byte, then a 10-byte field per call. Two calls take 1 + 2 * 10 = 21
    // bytes; no calls take nothing, not even the count byte.
    const size_t pathBytes = c.calls.empty() ? 0 : 1 + 10 * c.calls.size();
    EXPECT_EQ(header.dataLength, pathBytes + info.size());
    ASSERT_EQ(frame->size(), EngineFrameHeader::kSize + header.dataLength);
    const uint8_t* data = frame->data() + EngineFrameHeader::kSize;
    if (!c.calls.empty()) {
        ASSERT_EQ(data[0], c.calls.size());
        for (size_t i = 0; i < c.calls.size(); ++i) {
            const char* field = reinterpret_cast<const char*>(data + 1 + 10 * i);
            EXPECT_EQ(std::string(field), c.calls[i]);
            // Each call field is zero-padded to 10 bytes. LongCallCut shows calls are cut to 9
            // characters, so a zero always ends the field.
            for (size_t j = c.calls[i].size(); j < 10; ++j) {
                EXPECT_EQ(field[j], 0) << "call field " << i << " byte " << j;
            }
        }
    }
    // The information field ends the frame, without a terminating zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data + pathBytes), info.size()), info);
}

// Blanks and commas both separate calls and empty pieces are dropped, so " , ,, " yields no calls
// and a kUnproto frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransmitFrameTest,
    ::testing::Values(
        TransmitCase{"Empty", "", EngineKind::kUnproto, {}},
        TransmitCase{"BlanksAndCommasOnly", " , ,, ", EngineKind::kUnproto, {}},
        TransmitCase{
            "TwoCallsComma", "WIDE1-1,WIDE2-1", EngineKind::kUnprotoVia, {"WIDE1-1", "WIDE2-1"}},
        TransmitCase{
            "TwoCallsBlank", "WIDE1-1 WIDE2-1", EngineKind::kUnprotoVia, {"WIDE1-1", "WIDE2-1"}},
        TransmitCase{
            "MixedSeparators", " RELAY, ,WIDE ", EngineKind::kUnprotoVia, {"RELAY", "WIDE"}},
        TransmitCase{"LongCallCut", "ABCDEFGHIJKL", EngineKind::kUnprotoVia, {"ABCDEFGHI"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineFrame, TwoCallPathIsTwentyOneBytesBeforeTheText) {
    auto frame = BuildTransmitFrame("hello", "N0CALL", "QEL", "WIDE1-1,WIDE2-1", 0);
    ASSERT_TRUE(frame);
    EXPECT_EQ(EngineFrameHeader::Decode(frame->data()).dataLength, 21u + 5u);
}

TEST(EngineFrame, RequestsAreHeadersAlone) {
    const auto g = BuildPortInfoRequest();
    const auto m = BuildMonitorOn();
    ASSERT_EQ(g.size(), EngineFrameHeader::kSize);
    ASSERT_EQ(m.size(), EngineFrameHeader::kSize);
    const auto gh = EngineFrameHeader::Decode(g.data());
    EXPECT_EQ(gh.kind, 'G');
    EXPECT_EQ(gh.port, 0u);
    EXPECT_EQ(gh.CallFrom(), "");
    EXPECT_EQ(gh.CallTo(), "");
    EXPECT_EQ(gh.dataLength, 0u);
    const auto mh = EngineFrameHeader::Decode(m.data());
    EXPECT_EQ(mh.kind, 'm');
    EXPECT_EQ(mh.CallFrom(), "TEST");
    EXPECT_EQ(mh.CallTo(), "TEST");
    EXPECT_EQ(mh.dataLength, 0u);
}

TEST(EngineFrame, HeaderLayoutIsLittleEndianAtFixedOffsets) {
    EngineFrameHeader h;
    // Distinct bytes show the byte order: 0x01020304 must land as 04 03 02 01 in bytes 0 to 3, and
    // the length as 0D 0C 0B 0A in bytes 28 to 31.
    h.port = 0x01020304;
    h.kind = 'U';
    h.pid = 0xF0;
    EngineFrameHeader::SetCall(h.callFrom, "AB1CDE-15");
    EngineFrameHeader::SetCall(h.callTo, "APRS");
    h.dataLength = 0x0A0B0C0D;
    const auto bytes = h.Encode();
    EXPECT_EQ(bytes[0], 0x04);
    EXPECT_EQ(bytes[3], 0x01);
    // The kind is a 16-bit word in bytes 4 and 5, the pid sits in byte 6 with byte 7 zero, and the
    // calls start at bytes 8 and 18.
    EXPECT_EQ(bytes[4], 'U');
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[6], 0xF0);
    EXPECT_EQ(bytes[7], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[8])), "AB1CDE-15");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[18])), "APRS");
    EXPECT_EQ(bytes[28], 0x0D);
    EXPECT_EQ(bytes[31], 0x0A);
    const auto back = EngineFrameHeader::Decode(bytes.data());
    EXPECT_EQ(back.port, h.port);
    EXPECT_EQ(back.kind, h.kind);
    EXPECT_EQ(back.CallFrom(), "AB1CDE-15");
    EXPECT_EQ(back.dataLength, h.dataLength);
}

TEST(EngineFrame, SecondKindByteMakesAnUnknownKind) {
    EngineFrameHeader h;
    h.kind = 'U';
    auto bytes = h.Encode();
    // The kind is read as a 16-bit word, so a nonzero byte 5 makes the decoded kind differ from
    // EngineKind::kMonitored even though byte 4 is unchanged.
    bytes[5] = 1;
    EXPECT_NE(EngineFrameHeader::Decode(bytes.data()).kind, EngineKind::kMonitored);
}

TEST(EngineFrame, FrameTooBigForTheSendBufferIsRefused) {
    // With no path, 3000 - 36 bytes of text is the largest frame accepted. One more byte, or the
    // 11 bytes a one-call path adds, passes the limit.
    const std::string info(3000 - 36, 'x');
    EXPECT_TRUE(BuildTransmitFrame(info, "A", "B", "", 0));
    EXPECT_FALSE(BuildTransmitFrame(info + "x", "A", "B", "", 0));
    EXPECT_FALSE(BuildTransmitFrame(info, "A", "B", "WIDE", 0));
}

}  // namespace
}  // namespace vuzeve
