#include "engine/monitortext.h"

#include <cstdio>

namespace vuzeve {

// Builds the engine-style monitor line for one UI frame, so a frame the program makes up reads
// like one the engine reported.
std::string FormatEngineMonitorText(int port, std::string_view source, std::string_view destination,
                                    std::string_view path, std::string_view info, int hour,
                                    int minute, int second) {
    char head[32];
    // The port is shown 1-based in two columns: port 0 prints " 1:Fm ".
    std::snprintf(head, sizeof head, "%2d:Fm ", port + 1);
    char tail[64];
    // Len counts the information bytes, not characters after any decoding.
    std::snprintf(tail, sizeof tail, " <UI pid=F0 Len=%d >[%02d:%02d:%02d]\r",
                  static_cast<int>(info.size()), hour, minute, second);
    std::string text;
    text.reserve(64 + source.size() + destination.size() + path.size() + info.size());
    text += head;
    text += source;
    text += " To ";
    text += destination;
    if (!path.empty()) {
        text += " Via ";
        text += path;
    }
    text += tail;
    text += info;
    text += '\r';
    return text;
}

}  // namespace vuzeve
