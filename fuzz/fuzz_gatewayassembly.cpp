// The gateway's line assembly over arbitrary receives. The input's first byte says how many of
// the following bytes are receive sizes (used in turn); the rest is what the server sends.
// Received in those pieces, the stream must give the same lines as received whole, each one
// non-empty, without line ends and within the line buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gateway/gatewayline.h"
#include "gateway/gatewaylineassembler.h"

namespace {

std::vector<std::string> Lines(std::string_view stream, const std::vector<size_t>& sizes) {
    vuzeve::GatewayLineAssembler assembler;
    std::vector<std::string> lines;
    size_t next = 0;
    while (!stream.empty()) {
        const size_t size = sizes.empty() ? stream.size() : sizes[next++ % sizes.size()];
        assembler.Feed(stream.substr(0, size), [&](std::string_view line) {
            if (line.empty() || line.size() > vuzeve::GatewayLineAssembler::kMaxLine ||
                line.find_first_of("\r\n") != std::string_view::npos) {
                std::abort();
            }
            lines.emplace_back(line);
        });
        stream.remove_prefix(std::min(size, stream.size()));
    }
    if (assembler.Pending() > vuzeve::GatewayLineAssembler::kMaxLine) {
        std::abort();
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t count = std::min<size_t>(data[0] % 32, size - 1);
    std::vector<size_t> sizes;
    for (size_t i = 0; i < count; ++i) {
        sizes.push_back(1 + data[1 + i] * 8u);  // 1 to 2041 bytes
    }
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1 + count,
                                  size - 1 - count);
    const std::vector<std::string> whole = Lines(stream, {});
    if (Lines(stream, sizes) != whole) {
        std::abort();
    }
    for (const std::string& line : whole) {
        if (line.front() != '#') {
            (void)vuzeve::ConvertGatewayLine(line, 12, 0, 0);
        }
    }
    return 0;
}
