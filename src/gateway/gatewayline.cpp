#include "gateway/gatewayline.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "aprs/lineend.h"

namespace vuzeve {

namespace {

std::string_view InfoOf(std::string_view rest) {
    const char* end = FindLineEnd(rest.data(), rest.data() + rest.size());
    return rest.substr(0, static_cast<size_t>(end - rest.data()));
}

// Characters of a call: letters, digits and '-'.
constexpr std::array<bool, 256> kCallCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<size_t>(c)] =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    }
    return table;
}();

// A source or destination call: 1 to 9 letters, digits and '-'; an SSID that is a number
// (after the last '-') is 0 to 15, as a radio frame can carry it.
bool IsValidCall(std::string_view call) {
    if (call.empty() || call.size() > 9) {
        return false;
    }
    size_t dash = std::string_view::npos;
    for (size_t i = 0; i < call.size(); ++i) {
        const char c = call[i];
        if (!kCallCharacters[static_cast<unsigned char>(c)]) {
            return false;
        }
        if (c == '-') {
            dash = i;
        }
    }
    if (dash == std::string_view::npos || dash + 1 == call.size()) {
        return true;
    }
    int ssid = 0;
    for (const char c : call.substr(dash + 1)) {
        if (c < '0' || c > '9') {
            return true;  // a name, not a number
        }
        ssid = ssid * 10 + (c - '0');
    }
    return ssid <= 15;  // at most 8 digits: no overflow
}

// Path elements (digipeaters, q constructs, the server's name) may be anything printable, but
// never empty and never with blanks or control characters, which would cut the monitor header
// into other words. One pass: an empty element is a comma at either end or after another.
bool IsValidPath(std::string_view path) {
    char previous = ',';
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F || (c == ',' && previous == ',')) {
            return false;
        }
        previous = c;
    }
    return previous != ',';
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

MonitorFrame GatewayText::Frame(std::string_view buffer) const {
    constexpr size_t kSourceAt = std::string_view("GT:Fm ").size();
    constexpr size_t kTo = std::string_view(" To ").size();
    const std::string_view text = Text(buffer);
    MonitorFrame frame;
    frame.header = text.substr(0, headerSize);
    frame.source = text.substr(kSourceAt, sourceSize);
    frame.destination = text.substr(kSourceAt + sourceSize + kTo, destinationSize);
    // Between the header's CR and the closing CR.
    frame.info = text.substr(headerSize + 1, size - headerSize - 2);
    return frame;
}

std::optional<GatewayText> AppendGatewayText(std::string& buffer, std::string_view line, int hour,
                                             int minute, int second) {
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
    // " Via MYGATE <UI pid=F0 Len=%d >[%d:%d:%d]": numbers written without printf, which
    // would cost more than the whole check of the line, and the text written in place into
    // room made once (an append for each piece cost as much as the checks).
    constexpr std::string_view kFrom = "GT:Fm ";
    constexpr std::string_view kTo = " To ";
    constexpr std::string_view kVia = " Via MYGATE <UI pid=F0 Len=";
    constexpr std::string_view kTime = " >[";
    constexpr size_t kNumbers = 20 + 3 * 12 + 3;  // the length, the time and its separators
    GatewayText made;
    made.offset = buffer.size();
    made.sourceSize = parts->source.size();
    made.destinationSize = parts->destination.size();
    const size_t most = kFrom.size() + parts->source.size() + kTo.size() +
                        parts->destination.size() + kVia.size() + kTime.size() + kNumbers +
                        parts->info.size() + 2;
    if (buffer.capacity() < made.offset + most) {
        buffer.reserve(std::max(made.offset + most, 2 * buffer.capacity()));
    }
    buffer.resize(made.offset + most);
    char* const start = buffer.data() + made.offset;
    char* const end = start + most;
    char* at = start;
    const auto put = [&at](std::string_view piece) {
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    };
    const auto number = [&at, end](long long value) { at = std::to_chars(at, end, value).ptr; };
    put(kFrom);
    put(parts->source);
    put(kTo);
    put(parts->destination);
    put(kVia);
    number(static_cast<long long>(parts->info.size()));
    put(kTime);
    number(hour);
    *at++ = ':';
    number(minute);
    *at++ = ':';
    number(second);
    *at++ = ']';
    made.headerSize = static_cast<size_t>(at - start);
    *at++ = '\r';
    put(parts->info);
    *at++ = '\r';
    buffer.resize(made.offset + static_cast<size_t>(at - start));
    made.size = buffer.size() - made.offset;
    return made;
}

std::optional<std::string> ConvertGatewayLine(std::string_view line, int hour, int minute,
                                              int second) {
    std::string text;
    if (!AppendGatewayText(text, line, hour, minute, second)) {
        return std::nullopt;
    }
    return text;
}

}  // namespace vuzeve
