#include "gateway/gatewayline.h"

#include <cstdio>

namespace vuzeve {

namespace {

std::string_view InfoOf(std::string_view rest) {
    const size_t end = rest.find_first_of("\r\n");
    return end == std::string_view::npos ? rest : rest.substr(0, end);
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
    if (!parts || parts->info.size() < 10 || parts->source.size() > 9) {
        return std::nullopt;
    }
    // The destination is at most an AX.25 call; a longer one cannot come from a real frame.
    const std::string_view destination = parts->destination.substr(0, 9);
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
