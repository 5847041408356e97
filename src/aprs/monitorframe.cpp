#include "aprs/monitorframe.h"

#include <cstddef>

#include "aprs/lineend.h"

namespace vuzeve {

bool CutMonitorText(std::string_view text, MonitorFrame& frame) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* const headerEnd = FindLineEnd(begin, end);
    if (headerEnd == end) {
        return false;
    }
    // Words are runs of characters between blanks; only the header line is cut, so a short
    // header can never pull words from the information field. The cut ends at the fourth.
    const char* at = begin;
    for (int words = 1; words <= 4; ++words) {
        while (at < headerEnd && *at == ' ') {
            ++at;
        }
        if (at == headerEnd) {
            return false;
        }
        const char* word = at;
        while (at < headerEnd && *at != ' ') {
            ++at;
        }
        if (words == 2) {
            frame.source = std::string_view(word, static_cast<size_t>(at - word));
        } else if (words == 4) {
            frame.destination = std::string_view(word, static_cast<size_t>(at - word));
        }
    }
    frame.header = std::string_view(begin, static_cast<size_t>(headerEnd - begin));
    const char* info = headerEnd + 1;
    if (*headerEnd == '\r' && info < end && *info == '\n') {
        ++info;
    }
    frame.info = std::string_view(info, static_cast<size_t>(FindLineEnd(info, end) - info));
    return true;
}

}  // namespace vuzeve
