/*
 * Takes the digipeater path out of a monitor header. The header is cut at its first '<' or line
 * end and split into blank-separated words. When the fifth word is "Via", each later word is split
 * at commas and its calls joined into one comma list. The first call ending in '*' gives heardVia,
 * and the first '*' is then removed from the joined path.
 */
#include "aprs/heardpath.h"

#include <vector>

namespace vuzeve {

namespace {

// Splits at any of `delimiters`, dropping empty pieces (runs of delimiters count as one).
std::vector<std::string_view> SplitWords(std::string_view text, std::string_view delimiters) {
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = text.find_first_not_of(delimiters, pos);
        if (start == std::string_view::npos) {
            break;
        }
        size_t end = text.find_first_of(delimiters, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        words.push_back(text.substr(start, end - start));
        pos = end;
    }
    return words;
}

}  // namespace

HeardPath ParseHeardPath(std::string_view header) {
    // Nothing after a '<' or line end can add words or calls.
    const size_t cut = header.find_first_of("<\r\n");
    if (cut != std::string_view::npos) {
        header = header.substr(0, cut);
    }

    HeardPath result;
    result.heardVia = "Direct";
    const std::vector<std::string_view> words = SplitWords(header, " ");
    // With fewer than five words, or no "Via" as the fifth, the path stays empty and heardVia
    // stays "Direct".
    if (words.size() < 5 || words[4] != "Via") {
        return result;
    }

    bool found = false;
    for (size_t i = 5; i < words.size(); ++i) {
        for (std::string_view call : SplitWords(words[i], ",")) {
            if (!result.path.empty()) {
                result.path += ',';
            }
            result.path += call;
            // back() is safe because SplitWords never yields an empty piece; calls "WIDE1*,WIDE2"
            // give heardVia "WIDE1" and path "WIDE1,WIDE2".
            if (!found && call.back() == '*') {
                result.heardVia = std::string(call.substr(0, call.size() - 1));
                found = true;
            }
        }
    }
    // Only the first '*' is erased; a later starred call keeps its mark.
    const size_t star = result.path.find('*');
    if (star != std::string::npos) {
        result.path.erase(star, 1);
    }
    return result;
}

}  // namespace vuzeve
