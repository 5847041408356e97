/*
 * Checks that FrameReassembler rebuilds engine frames from a byte stream however the stream is cut
 * into reads. Frame encodes one EngineFrameHeader followed by its data, and MakeSample joins
 * several frames with the list a sink should receive. FeedInChunks feeds the stream to Feed in
 * pieces ending at given offsets and collects what Recorder is handed. Every chunking must give
 * the same frames and leave the reassembler waiting for a new header. Further tests pin down the
 * partial states, the skipping of oversized frames and the mapping of port numbers.
 */
#include "engine/framereassembler.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vuzeve {
namespace {

// One frame as the sink saw it; the defaulted equality lets whole vectors of frames be compared in
// one expectation.
struct Delivered {
    uint32_t port;
    uint16_t kind;
    std::string data;
    friend bool operator==(const Delivered&, const Delivered&) = default;
};

class Recorder : public EngineFrameSink {
public:
    void OnEngineFrame(const EngineFrameHeader& header, std::string_view data) override {
        // Copies the data into an owned string, so the recorded frame does not depend on the
        // lifetime of the view it was given.
        frames.push_back({header.port, header.kind, std::string(data)});
    }
    std::vector<Delivered> frames;
};

// declaredLength lets a header claim a length other than the data's size; the default UINT32_MAX
// means use the real size.
std::vector<uint8_t> Frame(uint16_t kind, uint32_t port, const std::string& data,
                           uint32_t declaredLength = UINT32_MAX) {
    EngineFrameHeader h;
    h.kind = kind;
    h.port = port;
    h.dataLength =
        declaredLength == UINT32_MAX ? static_cast<uint32_t>(data.size()) : declaredLength;
    // The encoded header bytes come first, with the data directly behind them.
    const auto head = h.Encode();
    std::vector<uint8_t> out(head.begin(), head.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// cuts are ascending offsets where one Feed call ends and the next begins, and an empty list feeds
// everything at once. For example, cuts {3, 10} feed bytes 0 to 2, then 3 to 9, then the rest.
std::vector<Delivered> FeedInChunks(const std::vector<uint8_t>& stream,
                                    const std::vector<size_t>& cuts) {
    FrameReassembler reassembler;
    Recorder recorder;
    size_t from = 0;
    for (size_t cut : cuts) {
        reassembler.Feed(std::span(stream).subspan(from, cut - from), recorder);
        from = cut;
    }
    reassembler.Feed(std::span(stream).subspan(from), recorder);
    // Once the last byte is in, every frame is complete, so nothing may be left half read.
    EXPECT_EQ(reassembler.GetState(), FrameReassembler::State::kWaitingHeader);
    return recorder.frames;
}

// Several frames of every kind the engine sends, with real monitor texts.
struct Sample {
    std::vector<uint8_t> stream;
    std::vector<Delivered> expected;
};

Sample MakeSample() {
    Sample s;
    const std::string u1 =
        " 1:Fm DB0HML To APU25N Via TCPIP* <UI pid=F0 Len=52 >[12:01:02]\r"
        "=5207.23N/00921.62ErINTERMAR Echolink ReLay 432.850 Mhz\r";
    const std::string t1 =
        " 2:Fm N0CALL To QEL <UI pid=F0 Len=24 >[12:01:03]\r:KB2ICI   :hello{00001\r";
    const std::string g = "2;Port1 Sound card;Port2 TNC;";
    Append(s.stream, Frame('U', 0, u1));
    s.expected.push_back({0, 'U', u1});
    Append(s.stream, Frame('G', 0, g));
    s.expected.push_back({0, 'G', g});
    Append(s.stream, Frame('H', 1, "heard list data"));
    s.expected.push_back({1, 'H', "heard list data"});
    Append(s.stream, Frame('T', 1, t1));
    s.expected.push_back({1, 'T', t1});
    Append(s.stream, Frame('U', 300, ""));  // port 300 is port 0; an empty monitor text
    s.expected.push_back({0, 'U', ""});
    Append(s.stream, Frame(0x0155, 0, "unknown"));  // byte 5 set: unknown kind, still framed
    s.expected.push_back({0, 0x0155, "unknown"});
    // 249 is the highest port passed through unchanged, as PortNormalisation shows.
    Append(s.stream, Frame('U', 249, u1));
    s.expected.push_back({249, 'U', u1});
    return s;
}

TEST(FrameReassembler, WholeStreamAtOnce) {
    const Sample s = MakeSample();
    EXPECT_EQ(FeedInChunks(s.stream, {}), s.expected);
}

TEST(FrameReassembler, EverySplitIntoTwoChunks) {
    const Sample s = MakeSample();
    // Every cut from 1 to size - 1 covers splits inside each header and each data part.
    for (size_t cut = 1; cut < s.stream.size(); ++cut) {
        ASSERT_EQ(FeedInChunks(s.stream, {cut}), s.expected) << "cut at " << cut;
    }
}

TEST(FrameReassembler, OneByteAtATime) {
    const Sample s = MakeSample();
    std::vector<size_t> cuts;
    for (size_t i = 1; i < s.stream.size(); ++i) {
        cuts.push_back(i);
    }
    EXPECT_EQ(FeedInChunks(s.stream, cuts), s.expected);
}

TEST(FrameReassembler, RandomChunkings) {
    const Sample s = MakeSample();
    // The fixed seed gives the same 500 chunkings on every run.
    std::mt19937 random(12345);
    for (int round = 0; round < 500; ++round) {
        std::vector<size_t> cuts;
        size_t at = 0;
        for (;;) {
            // Chunks are 1 to 80 bytes long; whatever remains once the next cut would reach the
            // end goes in the final Feed.
            at += 1 + random() % 80;
            if (at >= s.stream.size()) {
                break;
            }
            cuts.push_back(at);
        }
        ASSERT_EQ(FeedInChunks(s.stream, cuts), s.expected) << "round " << round;
    }
}

// The encoded header is 36 bytes. The first 20 leave it partial, the next 16 complete it with no
// data read yet, and the rest delivers the frame.
TEST(FrameReassembler, HeaderSplitTwentyAndSixteen) {
    const std::vector<uint8_t> stream = Frame('U', 3, "abc");
    FrameReassembler r;
    Recorder rec;
    r.Feed(std::span(stream).first(20), rec);
    EXPECT_EQ(r.GetState(), FrameReassembler::State::kPartialHeader);
    EXPECT_TRUE(rec.frames.empty());
    r.Feed(std::span(stream).subspan(20, 16), rec);
    EXPECT_EQ(r.GetState(), FrameReassembler::State::kWaitingData);
    EXPECT_TRUE(rec.frames.empty());
    r.Feed(std::span(stream).subspan(36), rec);
    ASSERT_EQ(rec.frames.size(), 1u);
    EXPECT_EQ(rec.frames[0], (Delivered{3, 'U', "abc"}));
}

TEST(FrameReassembler, DataInThreePiecesIsDeliveredOnceAfterTheLast) {
    const std::string text = "0123456789abcdefghij";
    const std::vector<uint8_t> stream = Frame('U', 1, text);
    FrameReassembler r;
    Recorder rec;
    // 41 bytes is the header plus 5 data bytes. The next 7 bring the data to 12 of 20, still
    // short, so nothing is delivered until the last piece.
    r.Feed(std::span(stream).first(36 + 5), rec);
    r.Feed(std::span(stream).subspan(41, 7), rec);
    EXPECT_TRUE(rec.frames.empty());
    EXPECT_EQ(r.GetState(), FrameReassembler::State::kWaitingData);
    r.Feed(std::span(stream).subspan(48), rec);
    ASSERT_EQ(rec.frames.size(), 1u);
    EXPECT_EQ(rec.frames[0], (Delivered{1, 'U', text}));
}

TEST(FrameReassembler, OversizedFrameIsSkippedWithoutLosingStep) {
    std::vector<uint8_t> stream;
    Append(stream, Frame('U', 0, "before"));
    Append(stream, Frame('U', 0, std::string(5000, 'z')));  // larger than any buffer
    Append(stream, Frame('U', 0, "after"));
    Append(stream, Frame('U', 0, std::string(3000, 'y')));  // exactly the limit still fits
    const std::vector<Delivered> expected = {
        {0, 'U', "before"}, {0, 'U', "after"}, {0, 'U', std::string(3000, 'y')}};
    // Chunk sizes run from single bytes to the whole stream, so the skip must work whether the
    // oversized data arrives in one Feed or across many.
    for (size_t chunk : {size_t{1}, size_t{7}, size_t{500}, size_t{1400}, stream.size()}) {
        FrameReassembler r;
        Recorder rec;
        for (size_t at = 0; at < stream.size(); at += chunk) {
            r.Feed(std::span(stream).subspan(at, std::min(chunk, stream.size() - at)), rec);
        }
        EXPECT_EQ(rec.frames, expected) << "chunk " << chunk;
        // Only the 5000-byte frame counts as skipped, and the buffer never grows past
        // kMaxEngineFrameBytes while skipping it.
        EXPECT_EQ(r.SkippedFrames(), 1u);
        EXPECT_LE(r.Buffered(), kMaxEngineFrameBytes);
    }
}

TEST(FrameReassembler, PortNormalisation) {
    // Ports 0 to 249 pass through unchanged; 250 and above, up to the largest uint32, become 0.
    EXPECT_EQ(FrameReassembler::NormalisePort(0), 0u);
    EXPECT_EQ(FrameReassembler::NormalisePort(249), 249u);
    EXPECT_EQ(FrameReassembler::NormalisePort(250), 0u);
    EXPECT_EQ(FrameReassembler::NormalisePort(300), 0u);
    EXPECT_EQ(FrameReassembler::NormalisePort(0xFFFFFFFF), 0u);  // -1 would index nothing
}

}  // namespace
}  // namespace vuzeve
