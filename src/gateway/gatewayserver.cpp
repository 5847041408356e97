/*
 * Reads the server file's text into entries, picks one by a stored prefix, splits it into host,
 * port and optional filter, and builds the receive-only log-in line for the APRS internet server.
 * ParseServerList yields trimmed, non-comment lines. FindServerEntry matches one of them and
 * ParseServerEntry splits it. EffectiveFilter falls back to a range filter around the own position
 * only when the entry has no ";". Host, filter, version and call all pass through Printable before
 * they reach the wire.
 */
#include "gateway/gatewayserver.h"

#include <charconv>
#include <cmath>

namespace vuzeve {

namespace {

// Only blanks and tabs are removed; an all-blank text gives an empty view, so callers test empty()
// rather than a position.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Control characters would end or break the log-in line on the wire.
std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            out += c;
        }
    }
    return out;
}

// to_chars ignores the locale, so the decimal point is always '.'; on an error the end is set back
// to buffer and nothing is appended.
void AppendFixed2(std::string& out, double value) {
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    out.append(buffer, error == std::errc() ? end : buffer);
}

}  // namespace

std::vector<std::string> ParseServerList(std::string_view text) {
    std::vector<std::string> entries;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::string line;
        // A final line without LF is still read. CR is dropped anywhere in the line, not only at
        // its end, and characters past kMaxServerLine are skipped.
        for (const char c : raw) {
            if (c != '\r' && line.size() < kMaxServerLine) {
                line += c;
            }
        }
        const std::string_view entry = Trim(line);
        if (!entry.empty() && entry.front() != ';') {
            entries.emplace_back(entry);
        }
    }
    return entries;
}

std::optional<GatewayServer> ParseServerEntry(std::string_view entry) {
    GatewayServer server;
    // No ';' leaves filter unset, so the range filter is used; an entry ending in ';' gives an
    // empty filter, and the log-in then asks for none.
    const size_t semicolon = entry.find(';');
    if (semicolon != std::string_view::npos) {
        server.filter = Printable(Trim(entry.substr(semicolon + 1)));
    }
    const std::string_view address = entry.substr(0, semicolon);
    const size_t colon = address.find(':');
    server.host = Printable(Trim(address.substr(0, colon)));
    if (server.host.empty()) {
        return std::nullopt;
    }
    long port = 0;
    if (colon != std::string_view::npos) {
        std::string_view digits = address.substr(colon + 1);
        digits = digits.substr(0, digits.find(':'));
        digits = Trim(digits);
        // A sign is accepted: "-0" reads as port 0 and so becomes 23, while any other negative
        // port is refused. Digits stop at the first non-digit, so "14580x" gives 14580. Checking
        // the limit after each digit keeps port from growing past long.
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '+' || negative)) {
            digits.remove_prefix(1);
        }
        for (const char c : digits) {
            if (c < '0' || c > '9') {
                break;
            }
            port = port * 10 + (c - '0');
            if (port > 65535) {
                return std::nullopt;
            }
        }
        if (negative && port != 0) {
            return std::nullopt;
        }
    }
    server.port = port == 0 ? 23 : static_cast<int>(port);
    return server;
}

int FindServerEntry(const std::vector<std::string>& entries, std::string_view stored) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        // An entry shorter than stored cannot begin with it; an empty stored matches the first
        // entry.
        if (entry.size() < stored.size()) {
            continue;
        }
        bool same = true;
        for (size_t k = 0; k < stored.size() && same; ++k) {
            same = Upper(entry[k]) == Upper(stored[k]);
        }
        if (same) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string RangeFilter(double latitude, double longitude, int km) {
    // Non-finite coordinates become 0,0, and the others are clamped, so a latitude of 95.3 gives
    // "r/90.00/…".
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        latitude = 0.0;
        longitude = 0.0;
    }
    std::string out = "r/";
    AppendFixed2(out, std::fmax(-90.0, std::fmin(90.0, latitude)));
    out += '/';
    AppendFixed2(out, std::fmax(-180.0, std::fmin(180.0, longitude)));
    out += '/';
    out += std::to_string(km);
    return out;
}

std::string EffectiveFilter(const GatewayServer& server, double latitude, double longitude) {
    return server.filter ? *server.filter : RangeFilter(latitude, longitude);
}

std::string GatewayLoginLine(std::string_view call, std::string_view version,
                             std::string_view filter) {
    // The call is one word on the wire; servers expect it in capitals.
    std::string login;
    // Only the first word of the trimmed call is kept, in capitals, so "dl1abc-9 x" gives
    // "DL1ABC-9"; an empty result becomes NOCALL.
    for (const char c : Trim(call)) {
        if (c == ' ' || c == '\t') {
            break;
        }
        login += Upper(c);
    }
    login = Printable(login);
    if (login.empty()) {
        login = "NOCALL";
    }
    std::string line = "user " + login + " pass -1 vers Vuzeve " + Printable(version);
    const std::string wanted = Printable(Trim(filter));
    if (!wanted.empty()) {
        line += " filter " + wanted;
    }
    line += "\r\n";
    return line;
}

std::string DefaultServerFileText() {
    return std::string(
               "; APRS internet servers, one a line: host:port, optionally followed by \";\" and "
               "a server filter.\n"
               "; An entry without a filter receives the stations within 200 km of your own "
               "position;\n"
               "; an entry ending in \";\" asks the server for no filter. An entry without a "
               "port uses port 23.\n"
               "; Lines starting with \";\" are comments.\n") +
           kDefaultServerEntry + "\n";
}

}  // namespace vuzeve
