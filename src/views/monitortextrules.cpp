/*
 * Text rules for the packet monitor, free of any widget: a frame's text is cut at its first zero,
 * its line ends are made single LFs, and it is split into its first line and the rest, each given
 * a colour by what it starts with or contains.
 */
#include "views/monitortextrules.h"

namespace vuzeve {

std::string NormaliseMonitorLineEnds(std::string_view text) {
    // Without a zero, find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find('\0'));
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out.push_back('\n');
            // Example: "a\r\nb\n\rc\rd" becomes "a\nb\nc\nd"; skipping the partner keeps a pair
            // from giving two LFs.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else if (c == '\n') {
            out.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\r') {
                ++i;
            }
        } else {
            out.push_back(c);
        }
    }
    return out;
}

MonitorColour ClassifyMonitorPiece(std::string_view piece, std::string_view ownCall) {
    if (piece.size() >= 5 && piece.substr(3, 2) == "Fm") {
        // An empty own call would be found in every header, so it never marks one as own.
        const bool own = !ownCall.empty() && piece.find(ownCall) != std::string_view::npos;
        return own ? MonitorColour::Own : MonitorColour::Header;
    }
    return piece.substr(0, 2) == ":>" ? MonitorColour::Own : MonitorColour::Normal;
}

std::vector<MonitorPiece> SplitMonitorText(std::string_view text, std::string_view ownCall) {
    std::vector<MonitorPiece> pieces;
    // The size limits apply to the raw bytes, before the cut at a zero.
    if (text.size() < kMonitorMinLength || text.size() > kMonitorMaxLength) {
        return pieces;
    }
    std::string normal = NormaliseMonitorLineEnds(text);
    if (normal.empty()) {
        return pieces;
    }
    const size_t lf = normal.find('\n');
    std::string first = normal.substr(0, lf);
    // The first piece always ends in LF, even when the frame had none.
    first.push_back('\n');
    const MonitorColour firstColour = ClassifyMonitorPiece(first, ownCall);
    pieces.push_back({std::move(first), firstColour});
    if (lf != std::string::npos && lf + 1 < normal.size()) {
        std::string rest = normal.substr(lf + 1);
        const MonitorColour restColour = ClassifyMonitorPiece(rest, ownCall);
        pieces.push_back({std::move(rest), restColour});
    }
    return pieces;
}

}  // namespace vuzeve
