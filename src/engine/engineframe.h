#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuzeve {

// Data kinds of the packet engine's frames: one letter in byte 4, byte 5 zero. The receiver
// reads bytes 4 and 5 as one 16-bit value, so a frame with byte 5 set is of unknown kind.
namespace EngineKind {
constexpr uint16_t kPortInfo = 'G';     // ask for / reply with the port information
constexpr uint16_t kHeardList = 'H';    // heard-list data, read and discarded
constexpr uint16_t kMonitorOn = 'm';    // switch monitoring on
constexpr uint16_t kUnproto = 'M';      // transmit a UI frame without digipeaters
constexpr uint16_t kUnprotoVia = 'V';   // transmit a UI frame through digipeaters
constexpr uint16_t kTransmitted = 'T';  // a frame the engine sent, reported to monitors
constexpr uint16_t kMonitored = 'U';    // a frame heard on a radio port
}  // namespace EngineKind

// The 36-byte header in front of every engine frame, little-endian.
struct EngineFrameHeader {
    static constexpr size_t kSize = 36;
    static constexpr size_t kCallSize = 10;  // 9 characters and a terminating zero

    uint32_t port = 0;
    uint16_t kind = 0;  // bytes 4 and 5 together
    uint8_t pid = 0;
    std::array<char, kCallSize> callFrom{};
    std::array<char, kCallSize> callTo{};
    uint32_t dataLength = 0;
    uint32_t reserved = 0;

    std::array<uint8_t, kSize> Encode() const;
    static EngineFrameHeader Decode(const uint8_t* bytes);

    // The calls up to their first zero (at most 10 characters from a foreign sender).
    std::string_view CallFrom() const;
    std::string_view CallTo() const;
    // Stores a call cut to 9 characters; the rest of the field is zero.
    static void SetCall(std::array<char, kCallSize>& field, std::string_view call);
};

// A frame and its header must fit the 3000-byte send buffer; the receive side holds at most
// this much unconsumed stream and frame data.
constexpr size_t kMaxEngineFrameBytes = 3000;

// "G": ask for the port information.
std::vector<uint8_t> BuildPortInfoRequest();
// "m": switch monitoring of received and transmitted traffic on.
std::vector<uint8_t> BuildMonitorOn();
// The digipeater calls of a via text split at commas and blanks, empty pieces skipped.
std::vector<std::string> SplitViaPath(std::string_view via);
// "M" (no digipeaters) or "V" (count byte, 10-byte calls, then the information field).
// Nothing when the frame would not fit kMaxEngineFrameBytes or names more than 255 calls.
std::optional<std::vector<uint8_t>> BuildTransmitFrame(std::string_view data,
                                                       std::string_view source,
                                                       std::string_view destination,
                                                       std::string_view via, uint32_t port);

}  // namespace vuzeve
