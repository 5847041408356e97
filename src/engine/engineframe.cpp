/*
 * Encodes and decodes the packet engine's 36-byte little-endian frame header and builds the
 * request and transmit frames that go out to the engine. Calls sit in fixed 10-byte zero-padded
 * fields; a transmit frame with digipeaters carries a count byte and one such field per call ahead
 * of the information field. Every built frame is limited to kMaxEngineFrameBytes.
 */
#include "engine/engineframe.h"

#include <algorithm>
#include <cstring>

namespace vuzeve {

namespace {

void PutU32(uint8_t* at, uint32_t v) {
    // Least significant byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

uint32_t GetU32(const uint8_t* at) {
    return uint32_t{at[0]} | (uint32_t{at[1]} << 8) | (uint32_t{at[2]} << 16) |
           (uint32_t{at[3]} << 24);
}

std::string_view FieldText(const std::array<char, EngineFrameHeader::kCallSize>& field) {
    const void* zero = std::memchr(field.data(), 0, field.size());
    // A field with no zero, possible from a foreign sender, is taken whole as 10 characters.
    const size_t n =
        zero ? static_cast<size_t>(static_cast<const char*>(zero) - field.data()) : field.size();
    return {field.data(), n};
}

std::vector<uint8_t> RequestFrame(uint16_t kind, std::string_view calls) {
    EngineFrameHeader header;
    header.kind = kind;
    // Both call fields hold the same text, and port and data length stay 0, so a request is the
    // bare 36-byte header.
    EngineFrameHeader::SetCall(header.callFrom, calls);
    EngineFrameHeader::SetCall(header.callTo, calls);
    const auto bytes = header.Encode();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

// Layout: port 0–3, kind 4–5, pid 6, a zero byte 7, source call 8–17, destination call 18–27, data
// length 28–31, reserved 32–35.
std::array<uint8_t, EngineFrameHeader::kSize> EngineFrameHeader::Encode() const {
    std::array<uint8_t, kSize> out{};
    PutU32(&out[0], port);
    out[4] = static_cast<uint8_t>(kind);
    out[5] = static_cast<uint8_t>(kind >> 8);
    out[6] = pid;
    out[7] = 0;
    std::memcpy(&out[8], callFrom.data(), kCallSize);
    std::memcpy(&out[18], callTo.data(), kCallSize);
    PutU32(&out[28], dataLength);
    PutU32(&out[32], reserved);
    return out;
}

// The caller must supply at least 36 bytes; byte 7 is not read.
EngineFrameHeader EngineFrameHeader::Decode(const uint8_t* bytes) {
    EngineFrameHeader h;
    h.port = GetU32(&bytes[0]);
    h.kind = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
    h.pid = bytes[6];
    std::memcpy(h.callFrom.data(), &bytes[8], kCallSize);
    std::memcpy(h.callTo.data(), &bytes[18], kCallSize);
    h.dataLength = GetU32(&bytes[28]);
    h.reserved = GetU32(&bytes[32]);
    return h;
}

std::string_view EngineFrameHeader::CallFrom() const {
    return FieldText(callFrom);
}

std::string_view EngineFrameHeader::CallTo() const {
    return FieldText(callTo);
}

void EngineFrameHeader::SetCall(std::array<char, kCallSize>& field, std::string_view call) {
    field.fill(0);
    // Cutting at 9 characters always leaves a terminating zero in the 10-byte field.
    const size_t n = std::min(call.size(), kCallSize - 1);
    if (n > 0) {  // an empty view may hold a null pointer
        std::memcpy(field.data(), call.data(), n);
    }
}

std::vector<uint8_t> BuildPortInfoRequest() {
    return RequestFrame(EngineKind::kPortInfo, {});
}

std::vector<uint8_t> BuildMonitorOn() {
    return RequestFrame(EngineKind::kMonitorOn, "TEST");
}

std::vector<std::string> SplitViaPath(std::string_view via) {
    std::vector<std::string> calls;
    size_t i = 0;
    // Runs of commas and blanks count as one separator: "A,, B " gives "A" and "B".
    while (i < via.size()) {
        while (i < via.size() && (via[i] == ',' || via[i] == ' ')) {
            ++i;
        }
        const size_t start = i;
        while (i < via.size() && via[i] != ',' && via[i] != ' ') {
            ++i;
        }
        if (i > start) {
            calls.emplace_back(via.substr(start, i - start));
        }
    }
    return calls;
}

std::optional<std::vector<uint8_t>> BuildTransmitFrame(std::string_view data,
                                                       std::string_view source,
                                                       std::string_view destination,
                                                       std::string_view via, uint32_t port) {
    const std::vector<std::string> calls = SplitViaPath(via);
    // The call count must fit the single count byte.
    if (calls.size() > 255) {
        return std::nullopt;
    }
    // Two digipeaters take 1 + 2 × 10 = 21 path bytes; with 100 data bytes the data length is 121
    // and the frame 157 bytes.
    const size_t pathBytes = calls.empty() ? 0 : 1 + EngineFrameHeader::kCallSize * calls.size();
    const size_t dataLength = pathBytes + data.size();
    // Without digipeaters the information field can therefore be at most 3000 − 36 = 2964 bytes.
    if (EngineFrameHeader::kSize + dataLength > kMaxEngineFrameBytes) {
        return std::nullopt;
    }

    EngineFrameHeader header;
    header.port = port;
    // A via text holding only separators splits to nothing and is sent as a plain "M" frame.
    header.kind = calls.empty() ? EngineKind::kUnproto : EngineKind::kUnprotoVia;
    EngineFrameHeader::SetCall(header.callFrom, source);
    EngineFrameHeader::SetCall(header.callTo, destination);
    header.dataLength = static_cast<uint32_t>(dataLength);

    std::vector<uint8_t> frame;
    frame.reserve(EngineFrameHeader::kSize + dataLength);
    const auto head = header.Encode();
    frame.insert(frame.end(), head.begin(), head.end());
    if (!calls.empty()) {
        frame.push_back(static_cast<uint8_t>(calls.size()));
        for (const std::string& call : calls) {
            std::array<char, EngineFrameHeader::kCallSize> field{};
            // Each digipeater call is cut to 9 characters, like the header calls.
            EngineFrameHeader::SetCall(field, call);
            frame.insert(frame.end(), field.begin(), field.end());
        }
    }
    frame.insert(frame.end(), data.begin(), data.end());
    return frame;
}

}  // namespace vuzeve
