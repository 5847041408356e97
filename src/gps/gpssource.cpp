/*
 * Turns the GPS "SERIAL" and "BAUD" setting texts into a GpsSource, and a GpsSource back into a
 * line for the operator. FromSettings trims the serial text first. If it names gpsd, it reads an
 * optional host and port after "gpsd:". Otherwise it keeps the text as the port name and accepts
 * only the baud rates in a fixed list. Describe puts brackets back around a host that holds a
 * colon.
 */
#include "gps/gpssource.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "aprs/decimaltext.h"

namespace vuzeve {

namespace {

// The accepted line speeds; GpsBaudRate keeps a value only on an exact match here.
constexpr std::array kBaudRates = {2400,  4800,  9600,   14400,  19200, 38400,
                                   56000, 57600, 115200, 128000, 256000};

// Matches "gpsd" in any letter case and only as a whole word: "GPSD:host" matches, while "gpsdev"
// stays a serial port name.
bool StartsWithGpsd(std::string_view text) {
    if (text.size() < 4) {
        return false;
    }
    for (size_t i = 0; i < 4; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != "gpsd"[i]) {
            return false;
        }
    }
    return text.size() == 4 || text[4] == ':';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// "HOST", "HOST:PORT", "[v6]" or "[v6]:PORT"; an unreadable port keeps the default.
void ReadGpsdAddress(std::string_view address, GpsSource& source) {
    // The defaults are set first, so an empty address or one that cannot be read ends as
    // localhost:2947.
    source.host = "localhost";
    source.port = GpsSource::kGpsdPort;
    std::string_view host = address;
    std::string_view port;
    // Brackets are needed because an IPv6 host holds colons: "[::1]:2947" gives host "::1" and
    // port "2947".
    if (address.starts_with('[')) {
        const size_t close = address.find(']');
        if (close != std::string_view::npos) {
            host = address.substr(1, close - 1);
            const std::string_view rest = address.substr(close + 1);
            if (rest.starts_with(':')) {
                port = rest.substr(1);
            }
        }
    } else if (const size_t colon = address.rfind(':'); colon != std::string_view::npos) {
        host = address.substr(0, colon);
        port = address.substr(colon + 1);
    }
    if (!host.empty()) {
        source.host = std::string(host);
    }
    // With at most five digits ReadLeadingInt cannot overflow, and the range check rejects "0" and
    // "99999".
    if (!port.empty() && port.size() <= 5 &&
        std::all_of(port.begin(), port.end(), IsDecimalDigit)) {
        const int32_t number = ReadLeadingInt(port);
        if (number > 0 && number <= 65535) {
            source.port = static_cast<uint16_t>(number);
        }
    }
}

}  // namespace

int GpsBaudRate(int configured) {
    return std::find(kBaudRates.begin(), kBaudRates.end(), configured) != kBaudRates.end()
               ? configured
               : GpsSource::kFallbackBaud;
}

GpsSource GpsSource::FromSettings(std::string_view serial, std::string_view baudText) {
    GpsSource source;
    serial = Trimmed(serial);
    if (StartsWithGpsd(serial)) {
        source.gpsd = true;
        // Skips the five characters of "gpsd:"; a bare "gpsd" or "gpsd:" passes an empty address,
        // so the defaults hold.
        ReadGpsdAddress(serial.size() > 5 ? serial.substr(5) : std::string_view(), source);
        return source;
    }
    source.portName = std::string(serial);
    // A rate that cannot be read or is not in the list becomes kFallbackBaud (4800).
    source.baud = GpsBaudRate(ReadLeadingInt(baudText));
    return source;
}

std::string GpsSource::Describe() const {
    if (gpsd) {
        // A host with a colon is taken as IPv6 and written in brackets, so "::1" shows as "gpsd at
        // [::1]:2947".
        const bool v6 = host.find(':') != std::string::npos;
        return "gpsd at " + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
    }
    return portName + " at " + std::to_string(baud) + " baud";
}

}  // namespace vuzeve
