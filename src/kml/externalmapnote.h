#pragma once

#include <string>
#include <vector>

namespace vuzeve {

class Station;

// The note an external map shows with a station, one entry per line: the symbol's name, the
// times first and last heard, then speed and course when not zero, the beacon and status
// texts when there are any, and the PHG figures when the station sent a power. Texts are the
// record's own bytes, as heard.
std::vector<std::string> ExternalMapNoteLines(const Station& station);

}  // namespace vuzeve
