#pragma once

#include <string_view>

namespace vuzeve {

// The one way out to the air: every beacon, message, acknowledgement and object report goes
// through SendPacketUn. The document implements it over the engine connection; tests record.
class Transmitter {
public:
    virtual ~Transmitter() = default;
    // False while there is no engine connection: senders then skip their transmissions.
    virtual bool IsConnected() const = 0;
    // One UI frame: information field `data`, calls of at most 9 characters, `via` the
    // digipeater calls separated by commas and/or blanks (may be empty), `port` 0-based.
    virtual void SendPacketUn(std::string_view data, std::string_view source,
                              std::string_view destination, std::string_view via, int port) = 0;
};

}  // namespace vuzeve
