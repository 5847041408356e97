#pragma once

#include <QString>

namespace vuzeve {

// Opens a file with the program the desktop chose for its type (a globe program for KML, the
// package installer for a package). False when the desktop names no program for the type, or
// the opener cannot be started; nothing is shown to the operator here.
bool OpenWithDesktopHandler(const QString& path);

}  // namespace vuzeve
