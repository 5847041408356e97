#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vuzeve {

// How the packet monitor shows one piece of a monitor text.
enum class MonitorColour { Normal, Header, Own };

struct MonitorPiece {
    std::string text;
    MonitorColour colour = MonitorColour::Normal;
};

// Frames outside these sizes (in bytes, as received) are not shown.
inline constexpr size_t kMonitorMinLength = 10;
inline constexpr size_t kMonitorMaxLength = 3000;

// Line ends made uniform, scanning from the start: CR LF and LF CR become one LF, any other
// CR becomes LF. The text ends at its first zero byte, as the engine's texts do.
std::string NormaliseMonitorLineEnds(std::string_view text);

// The colour of a piece: a header line (its 4th and 5th characters are "Fm") is the own
// colour when it contains the own call anywhere, else the header colour; another piece is
// the own colour when it begins with ":>", else normal.
MonitorColour ClassifyMonitorPiece(std::string_view piece, std::string_view ownCall);

// The pieces the monitor appends for one frame: nothing when the frame's size is out of
// range or nothing is left after normalising; else the first line with its LF, then the
// rest (if any) as one piece, each with its colour.
std::vector<MonitorPiece> SplitMonitorText(std::string_view text, std::string_view ownCall);

}  // namespace vuzeve
