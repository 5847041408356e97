#include "views/dxspot.h"

namespace vuzeve {

namespace {

// Spot lines are read in a work area of this many characters.
constexpr size_t kMaxWork = 1999;

// Cuts a line into tokens: each ends at the first of the given delimiters, leading
// delimiters are skipped, and the next search begins behind the delimiter that ended it.
class SpotTokens {
public:
    explicit SpotTokens(std::string_view text) : m_text(text) {}

    std::optional<std::string_view> Next(std::string_view delimiters) {
        const size_t start = m_text.find_first_not_of(delimiters, m_pos);
        if (start == std::string_view::npos) {
            m_pos = m_text.size();
            return std::nullopt;
        }
        size_t end = m_text.find_first_of(delimiters, start);
        if (end == std::string_view::npos) {
            end = m_text.size();
            m_pos = end;
        } else {
            m_pos = end + 1;
        }
        return m_text.substr(start, end - start);
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

std::string Cut(std::string_view text, size_t max) {
    return std::string(text.substr(0, max));
}

}  // namespace

std::optional<DxSpot> ParseDxSpot(std::string_view info, std::string_view source) {
    // The field is one line; a zero ends it as well (nothing behind it is part of the spot).
    const size_t end = info.find_first_of(std::string_view("\0\r\n", 3));
    if (end != std::string_view::npos) {
        info = info.substr(0, end);
    }

    SpotTokens tokens(info.substr(0, kMaxWork));
    // "DX" and "de" are passed over whatever they say.
    if (!tokens.Next(" ") || !tokens.Next(" ")) {
        return std::nullopt;
    }
    const std::optional<std::string_view> spotter = tokens.Next(":");
    const std::optional<std::string_view> frequency = spotter ? tokens.Next(" ") : std::nullopt;
    const std::optional<std::string_view> dxStation = frequency ? tokens.Next(" ") : std::nullopt;
    if (!dxStation) {
        return std::nullopt;
    }

    DxSpot spot;
    spot.spotter = Cut(*spotter, DxSpot::kMaxSpotter);
    for (char& c : spot.spotter) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    spot.frequency = Cut(*frequency, DxSpot::kMaxFrequency);
    spot.dxStation = Cut(*dxStation, DxSpot::kMaxDxStation);
    if (info.size() > DxSpot::kCommentOffset) {
        spot.comment = Cut(info.substr(DxSpot::kCommentOffset), DxSpot::kMaxComment);
    }
    if (info.size() >= DxSpot::kTimeOffset + 4) {
        const std::string_view hhmm = info.substr(DxSpot::kTimeOffset, 4);
        spot.spotTime = std::string(hhmm.substr(0, 2)) + ':' + std::string(hhmm.substr(2, 2));
    }
    spot.heardBy = Cut(source, DxSpot::kMaxHeardBy);
    return spot;
}

}  // namespace vuzeve
