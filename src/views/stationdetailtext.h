#pragma once

#include <string>
#include <vector>

namespace vuzeve {

class HeardPathHistory;

// Which detail dialog a station's type opens.
enum class DetailDialogKind { kStatic, kMobile, kWeather };
DetailDialogKind DetailDialogFor(int stationType);

// The texts of the station detail dialogs (Latin-1, as the core holds texts).
//
// "%u°" with the course (a negative course shows as 0).
std::string CourseText(int course);
// The speed held in knots by SPEED_FORMAT: 2 "%.2f Km/h", 3 "%.2f Mi/h", otherwise "%.2f Kn".
std::string DetailSpeedText(double knots, int speedFormat);
// The altitude held in feet by ALTITUDE_FORMAT: 6 "%d meters" (truncated), 9 "%d ft",
// otherwise empty.
std::string DetailHeightText(int feet, int altitudeFormat);
// The heard-path headers from entry 0 on, up to the first empty one.
std::vector<std::string> HeardPathLines(const HeardPathHistory& paths);

}  // namespace vuzeve
