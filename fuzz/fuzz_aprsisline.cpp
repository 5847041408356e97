// Lines from an APRS internet server: each is cut into its parts and converted into the monitor
// text the gateway hands over with the frame's parts, which go through a station database.
// The parts must lie inside the line, the conversion must keep the source and the
// information field, and what it passes on has calls and a path a radio frame can carry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "aprs/monitorframe.h"
#include "aprs/stationdatabase.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "fuzzdatafolder.h"
#include "gateway/gatewayline.h"

namespace {

// A call as the conversion passes it: 1 to 9 letters, digits and "-".
bool IsCall(std::string_view call) {
    if (call.empty() || call.size() > 9) {
        return false;
    }
    for (const char c : call) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              c == '-')) {
            return false;
        }
    }
    return true;
}

bool Inside(std::string_view part, std::string_view line) {
    return part.empty() ||
           (part.data() >= line.data() && part.data() + part.size() <= line.data() + line.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuzeve;
    MemoryProfile profile;
    ManualClock clock;
    const FuzzDataFolder folder("aprsisline");
    StationDatabase db(profile, clock, folder.Path());
    // The texts go one after the other into one buffer, as the gateway batches them.
    std::string buffer = "left from before";
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto parts = SplitAprsIsLine(line);
        if (parts && (!Inside(parts->source, line) || !Inside(parts->destination, line) ||
                      !Inside(parts->path, line) || !Inside(parts->info, line) ||
                      parts->source.empty() || parts->destination.empty())) {
            std::abort();
        }
        const auto text = ConvertGatewayLine(line, 23, 59, 59);
        const size_t before = buffer.size();
        const auto made = AppendGatewayText(buffer, line, 23, 59, 59);
        if (!text) {
            if (made || buffer.size() != before) {
                std::abort();
            }
            continue;
        }
        // The parts handed beside the text are those a monitor text is cut into.
        MonitorFrame cut;
        if (!made || made->Text(buffer) != *text || !CutMonitorText(*text, cut)) {
            std::abort();
        }
        const MonitorFrame frame = made->Frame(buffer);
        if (frame.header != cut.header || frame.source != cut.source ||
            frame.destination != cut.destination || frame.info != cut.info) {
            std::abort();
        }
        if (!parts || text->rfind("GT:Fm " + std::string(parts->source) + " To ", 0) != 0 ||
            text->find(parts->info) == std::string::npos || !IsCall(parts->source) ||
            !IsCall(parts->destination)) {
            std::abort();
        }
        // Path elements are never empty and hold no blanks or control characters.
        for (const char c : parts->path) {
            if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') {
                std::abort();
            }
        }
        if (parts->path.find(",,") != std::string_view::npos || parts->path.starts_with(',') ||
            parts->path.ends_with(',')) {
            std::abort();
        }
        FrameKind kind = FrameKind::kIgnored;
        if (Station* station = db.Process(frame, &kind)) {
            if (db.FindById(station->Id()) != station) {
                std::abort();
            }
        }
    }
    return 0;
}
