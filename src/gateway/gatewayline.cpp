#include "gateway/gatewayline.h"

#include <cstdio>

namespace vuzeve {

namespace {

std::string_view InfoOf(std::string_view rest) {
    const size_t end = rest.find_first_of("\r\n");
    return end == std::string_view::npos ? rest : rest.substr(0, end);
}

bool IsCallCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// A source or destination call: 1 to 9 letters, digits and '-'; an SSID that is a number
// (after the last '-') is 0 to 15, as a radio frame can carry it.
bool IsValidCall(std::string_view call) {
    if (call.empty() || call.size() > 9) {
        return false;
    }
    for (const char c : call) {
        if (!IsCallCharacter(c)) {
            return false;
        }
    }
    const size_t dash = call.rfind('-');
    if (dash == std::string_view::npos || dash + 1 == call.size()) {
        return true;
    }
    int ssid = 0;
    for (const char c : call.substr(dash + 1)) {
        if (c < '0' || c > '9') {
            return true;  // a name, not a number
        }
        ssid = ssid * 10 + (c - '0');
        if (ssid > 15) {
            return false;
        }
    }
    return true;
}

// Path elements (digipeaters, q constructs, the server's name) may be anything printable, but
// never empty and never with blanks or control characters, which would cut the monitor header
// into other words.
bool IsValidPath(std::string_view path) {
    size_t start = 0;
    while (true) {
        const size_t comma = path.find(',', start);
        const std::string_view element = path.substr(start, comma - start);
        if (element.empty()) {
            return false;
        }
        for (const char c : element) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte <= ' ' || byte == 0x7F) {
                return false;
            }
        }
        if (comma == std::string_view::npos) {
            return true;
        }
        start = comma + 1;
    }
}

}  // namespace

std::optional<AprsIsLine> SplitAprsIsLine(std::string_view line) {
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view address = line.substr(0, colon);
    const size_t gt = address.find('>');
    if (gt == std::string_view::npos || gt == 0) {
        return std::nullopt;
    }
    AprsIsLine out;
    out.source = address.substr(0, gt);
    const std::string_view target = address.substr(gt + 1);
    const size_t comma = target.find(',');
    out.destination = target.substr(0, comma);
    if (comma != std::string_view::npos) {
        out.path = target.substr(comma + 1);
    }
    if (out.destination.empty()) {
        return std::nullopt;
    }
    out.info = InfoOf(line.substr(colon + 1));
    return out;
}

std::optional<std::string> ConvertGatewayLine(std::string_view line, int hour, int minute,
                                              int second) {
    const auto parts = SplitAprsIsLine(line);
    if (!parts || parts->info.size() < 10 || !IsValidCall(parts->source) ||
        !IsValidCall(parts->destination)) {
        return std::nullopt;
    }
    // The destination ends at the ':' or at the ',' in front of the path (even an empty one).
    const bool hasPath = parts->destination.data()[parts->destination.size()] == ',';
    if (hasPath && !IsValidPath(parts->path)) {
        return std::nullopt;
    }
    const std::string_view destination = parts->destination;
    char tail[96];
    std::snprintf(tail, sizeof tail, " Via MYGATE <UI pid=F0 Len=%d >[%d:%d:%d]\r",
                  static_cast<int>(parts->info.size()), hour, minute, second);
    std::string text;
    text.reserve(16 + parts->source.size() + destination.size() + parts->info.size() + 64);
    text += "GT:Fm ";
    text += parts->source;
    text += " To ";
    text += destination;
    text += tail;
    text += parts->info;
    text += '\r';
    return text;
}

}  // namespace vuzeve
