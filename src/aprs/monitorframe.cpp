#include "aprs/monitorframe.h"

#include <cstddef>

namespace vuzeve {

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

bool CutMonitorText(std::string_view text, MonitorFrame& frame) {
    // One pass over the header line: its words are cut on the way to its end. Only the header
    // line is cut, so a short header can never pull words from the information field.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin;
    int words = 0;
    while (at < end && !IsLineEnd(*at)) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        const char* word = at;
        while (at < end && *at != ' ' && !IsLineEnd(*at)) {
            ++at;
        }
        ++words;
        if (words == 2) {
            frame.source = std::string_view(word, static_cast<size_t>(at - word));
        } else if (words == 4) {
            frame.destination = std::string_view(word, static_cast<size_t>(at - word));
        }
    }
    if (at == end || words < 4) {
        return false;
    }
    frame.header = std::string_view(begin, static_cast<size_t>(at - begin));
    const char* info = at + 1;
    if (*at == '\r' && info < end && *info == '\n') {
        ++info;
    }
    const char* infoEnd = info;
    while (infoEnd < end && !IsLineEnd(*infoEnd)) {
        ++infoEnd;
    }
    frame.info = std::string_view(info, static_cast<size_t>(infoEnd - info));
    return true;
}

}  // namespace vuzeve
