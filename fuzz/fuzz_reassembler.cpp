// The engine's byte stream: any bytes, cut into chunks of sizes taken from the input itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "engine/framereassembler.h"

namespace {

class CheckingSink : public vuzeve::EngineFrameSink {
public:
    void OnEngineFrame(const vuzeve::EngineFrameHeader& header, std::string_view data) override {
        // Every delivered frame is whole and readable, and its port normalised.
        if (data.size() != header.dataLength || header.port >= 250) {
            __builtin_trap();
        }
        for (char c : data) {
            sum += static_cast<unsigned char>(c);
        }
    }
    size_t sum = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const size_t step = 1 + data[0] % 64;
    vuzeve::FrameReassembler reassembler;
    CheckingSink sink;
    for (size_t at = 1; at < size; at += step) {
        const size_t n = at + step <= size ? step : size - at;
        reassembler.Feed(std::span(data + at, n), sink);
        if (reassembler.Buffered() > vuzeve::kMaxEngineFrameBytes) {
            __builtin_trap();
        }
    }
    return 0;
}
