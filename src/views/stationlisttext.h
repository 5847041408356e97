#pragma once

#include <string>

namespace vuzeve {

// The station list's latitude text: three-digit degrees, the degree sign (one Latin-1
// byte), minutes with two decimals, an apostrophe, "N" or "S" and one blank:
// 40.5 → "040°30.00'N ", -0.25 → "000°15.00'S ".
std::string FormatListLatitude(double latitude);
// The same for a longitude with "E" or "W".
std::string FormatListLongitude(double longitude);

}  // namespace vuzeve
