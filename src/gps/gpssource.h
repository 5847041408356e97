#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vuzeve {

// Where the GPS reader takes its sentences from, as the "SERIAL" and "BAUD" settings say: a
// serial port, or gpsd over TCP when "SERIAL" is "gpsd" (localhost:2947) or "gpsd:HOST:PORT".
struct GpsSource {
    static constexpr uint16_t kGpsdPort = 2947;
    static constexpr int kFallbackBaud = 4800;

    bool gpsd = false;
    std::string portName;  // serial port ("/dev/ttyUSB0", "COM1", …)
    int baud = kFallbackBaud;
    std::string host;  // gpsd
    uint16_t port = 0;

    // From the settings' texts. A gpsd address that cannot be read ("gpsd:host:x") falls back
    // to the default port; a host in brackets may be IPv6 ("gpsd:[::1]:2947").
    static GpsSource FromSettings(std::string_view serial, std::string_view baudText);
    // A short description for the operator: "/dev/ttyUSB0 at 4800 baud", "gpsd at host:2947".
    std::string Describe() const;

    friend bool operator==(const GpsSource&, const GpsSource&) = default;
};

// The line speed for a configured baud rate: the usual rates from 2400 to 256000 are kept,
// anything else becomes 4800.
int GpsBaudRate(int configured);

}  // namespace vuzeve
