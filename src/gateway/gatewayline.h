#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "aprs/monitorframe.h"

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

// Where a monitor text made by AppendGatewayText lies in its buffer.
struct GatewayText {
    size_t offset = 0;      // of the text in the buffer
    size_t size = 0;        // of the whole text
    size_t headerSize = 0;  // of the header line, without its CR
    size_t sourceSize = 0;
    size_t destinationSize = 0;

    std::string_view Text(std::string_view buffer) const { return buffer.substr(offset, size); }
    // The frame's parts (views into `buffer`), so the decoder need not cut the text again.
    MonitorFrame Frame(std::string_view buffer) const;
};

// The gateway's conversion of a server line into a monitor text, appended to `buffer`:
// "GT:Fm SRC To DEST Via MYGATE <UI pid=F0 Len=n >[h:m:s]" CR information CR, with the UTC
// time of reception. Nothing (and `buffer` as it was) when the line is dropped: no ":" or
// nothing after it, an information field under 10 characters, a source or destination that is
// not a call (1 to 9 letters, digits and "-", a numeric SSID 0 to 15), an empty path element
// or one with blanks or control characters.
std::optional<GatewayText> AppendGatewayText(std::string& buffer, std::string_view line, int hour,
                                             int minute, int second);

// The same conversion into a text of its own.
std::optional<std::string> ConvertGatewayLine(std::string_view line, int hour, int minute,
                                              int second);

}  // namespace vuzeve
