#pragma once

#include <string>
#include <string_view>

namespace vuzeve {

// The engine's monitor text of one UI frame, as it reports heard ("U") and sent ("T")
// frames: " 1:Fm SRC To DEST Via A,B* <UI pid=F0 Len=n >[hh:mm:ss]" CR information CR.
// `port` is 0-based (the text shows it 1-based); `path` is the comma-separated digipeater
// list as it stands (may be empty: then there is no "Via").
std::string FormatEngineMonitorText(int port, std::string_view source, std::string_view destination,
                                    std::string_view path, std::string_view info, int hour,
                                    int minute, int second);

}  // namespace vuzeve
