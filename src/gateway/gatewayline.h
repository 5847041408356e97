#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vuzeve {

// One APRS internet server line, SOURCE>DESTINATION,PATH:INFORMATION, cut into its parts.
// The views point into the line.
struct AprsIsLine {
    std::string_view source;
    std::string_view destination;
    std::string_view path;  // may be empty
    std::string_view info;  // up to the first CR or LF
};

// Cuts a server line. Nothing for comment lines ("#"), lines without ">" before the first
// ":", or with an empty source or destination.
std::optional<AprsIsLine> SplitAprsIsLine(std::string_view line);

// The gateway's conversion of a server line into a monitor text:
// "GT:Fm SRC To DEST Via MYGATE <UI pid=F0 Len=n >[h:m:s]" CR information CR, with the UTC
// time of reception. Nothing when the line is dropped: no ":" or nothing after it, an
// information field under 10 characters, a source or destination that is not a call (1 to 9
// letters, digits and "-", a numeric SSID 0 to 15), an empty path element or one with
// blanks or control characters.
std::optional<std::string> ConvertGatewayLine(std::string_view line, int hour, int minute,
                                              int second);

}  // namespace vuzeve
