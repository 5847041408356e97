#pragma once

#include <string_view>

namespace vuzeve {

// Takes the APRS message frames (":" information fields) the decoder hands on.
class MessageFrameSink {
public:
    virtual ~MessageFrameSink() = default;
    // `info` is the whole information field, `header` the monitor header line.
    virtual void OnMessageFrame(std::string_view info, std::string_view source,
                                std::string_view header) = 0;
};

}  // namespace vuzeve
