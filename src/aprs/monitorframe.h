#pragma once

#include <string_view>

namespace vuzeve {

// One monitored frame as the decoder reads it: the monitor header line (its heard path is
// recorded), the source and destination calls, and the information field. The views point
// into the monitor text, or wherever the producer keeps the parts.
struct MonitorFrame {
    std::string_view header;
    std::string_view source;
    std::string_view destination;
    std::string_view info;
};

// Cuts a monitor text: header line "port:Fm SOURCE To DESTINATION [Via A,B*] <UI ...>", the
// information field on the next line (lines end in CR, LF or CR LF). False when the text has
// no second line or its header fewer than four blank-separated words.
bool CutMonitorText(std::string_view text, MonitorFrame& frame);

}  // namespace vuzeve
