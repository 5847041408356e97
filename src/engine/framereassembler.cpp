/*
 * Rebuilds engine frames from the TCP stream with a four-state machine driven by Feed. Header and
 * data bytes that arrive split across chunks are collected in one fixed buffer; whole frames found
 * in a chunk are handed to the sink straight from the caller's bytes. Oversized frames are counted
 * and their data consumed without being stored, keeping the stream aligned on headers.
 */
#include "engine/framereassembler.h"

#include <algorithm>
#include <cstring>

namespace vuzeve {

uint32_t FrameReassembler::NormalisePort(uint32_t port) {
    // Read as signed, 0xFFFFFFFF is -1 and becomes port 0, as does 250; 249 is kept.
    const auto value = static_cast<int32_t>(port);
    return value >= 250 || value < 0 ? 0 : port;
}

void FrameReassembler::Reset() {
    m_length = 0;
    m_state = State::kWaitingHeader;
    m_skipRemaining = 0;
}

void FrameReassembler::StartFrame(const uint8_t* headerBytes, EngineFrameSink& sink) {
    m_header = EngineFrameHeader::Decode(headerBytes);
    m_header.port = NormalisePort(m_header.port);
    // Header and data share m_buffer, so the header is decoded before the count is cleared and the
    // buffer reused for data.
    m_length = 0;
    if (m_header.dataLength > kMaxEngineFrameBytes) {
        m_state = State::kSkipping;
        // Only the data part is skipped; the header itself is already consumed.
        m_skipRemaining = m_header.dataLength;
        ++m_skippedFrames;
    } else if (m_header.dataLength == 0) {
        m_state = State::kWaitingHeader;
        // A frame without data is delivered at once with an empty view.
        sink.OnEngineFrame(m_header, {});
    } else {
        m_state = State::kWaitingData;
    }
}

void FrameReassembler::Feed(std::span<const uint8_t> bytes, EngineFrameSink& sink) {
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        switch (m_state) {
            case State::kSkipping: {
                // A skip longer than the chunk simply carries over into the next Feed.
                const auto n = static_cast<size_t>(std::min<uint64_t>(m_skipRemaining, left));
                p += n;
                left -= n;
                m_skipRemaining -= n;
                if (m_skipRemaining == 0) {
                    m_state = State::kWaitingHeader;
                }
                break;
            }
            case State::kWaitingHeader:
                if (left >= EngineFrameHeader::kSize) {
                    // Straight from the caller's bytes: no copy for whole frames.
                    StartFrame(p, sink);
                    p += EngineFrameHeader::kSize;
                    left -= EngineFrameHeader::kSize;
                } else {
                    std::memcpy(m_buffer.data(), p, left);
                    m_length = left;
                    m_state = State::kPartialHeader;
                    left = 0;
                }
                break;
            case State::kPartialHeader: {
                const size_t n = std::min(EngineFrameHeader::kSize - m_length, left);
                std::memcpy(m_buffer.data() + m_length, p, n);
                m_length += n;
                p += n;
                left -= n;
                if (m_length == EngineFrameHeader::kSize) {
                    StartFrame(m_buffer.data(), sink);
                }
                break;
            }
            case State::kWaitingData: {
                const size_t need = m_header.dataLength;
                // Fast path: when no data is buffered and the chunk holds the whole data part, the
                // sink gets a view into the caller's bytes.
                if (m_length == 0 && left >= need) {
                    const std::string_view data(reinterpret_cast<const char*>(p), need);
                    p += need;
                    left -= need;
                    // The state is reset before the sink runs, so the reassembler is already
                    // waiting for the next header during the call.
                    m_state = State::kWaitingHeader;
                    sink.OnEngineFrame(m_header, data);
                    break;
                }
                // Example: a 50-byte chunk with a header announcing 20 bytes buffers 14; a
                // following 10-byte chunk supplies 6, delivers the frame, and its last 4 bytes
                // start a partial header.
                const size_t n = std::min(need - m_length, left);
                std::memcpy(m_buffer.data() + m_length, p, n);
                m_length += n;
                p += n;
                left -= n;
                if (m_length == need) {
                    m_length = 0;
                    m_state = State::kWaitingHeader;
                    sink.OnEngineFrame(
                        m_header,
                        std::string_view(reinterpret_cast<const char*>(m_buffer.data()), need));
                }
                break;
            }
        }
    }
}

}  // namespace vuzeve
