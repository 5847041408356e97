#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/engineframe.h"

namespace vuzeve {

// Receives whole engine frames from the reassembler.
class EngineFrameSink {
public:
    virtual ~EngineFrameSink() = default;
    // `data` is valid only during the call. The header's port is already normalised.
    virtual void OnEngineFrame(const EngineFrameHeader& header, std::string_view data) = 0;
};

// Turns the engine's TCP byte stream, fed in chunks of any size, back into frames, delivered
// complete and in order. Holds at most kMaxEngineFrameBytes of unconsumed stream. A frame
// whose data part could never fit is consumed and dropped so the stream stays in step.
class FrameReassembler {
public:
    enum class State : uint8_t {
        kWaitingHeader = 0,  // nothing left over
        kWaitingData = 1,    // a header is read, its data part is not complete
        kPartialHeader = 2,  // fewer than 36 bytes of a header are left over
        kSkipping = 3,       // discarding the data of an oversized frame
    };

    void Feed(std::span<const uint8_t> bytes, EngineFrameSink& sink);
    void Reset();

    State GetState() const { return m_state; }
    // Bytes held between calls (a partial header or data part).
    size_t Buffered() const { return m_length; }
    uint64_t SkippedFrames() const { return m_skippedFrames; }

    // Ports of 250 and above, and any that read as negative, are port 0.
    static uint32_t NormalisePort(uint32_t port);

private:
    // Takes a complete header; returns after delivering it when it has no data.
    void StartFrame(const uint8_t* headerBytes, EngineFrameSink& sink);

    std::array<uint8_t, kMaxEngineFrameBytes> m_buffer{};
    size_t m_length = 0;
    State m_state = State::kWaitingHeader;
    EngineFrameHeader m_header;
    uint64_t m_skipRemaining = 0;
    uint64_t m_skippedFrames = 0;
};

}  // namespace vuzeve
