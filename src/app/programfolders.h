#pragma once

#include <QString>

namespace vuzeve {

// The files installed with the program (the manual, the world map, the demo traffic, the
// symbol sheets) live in "share/vuzeve" beside the program's "bin" folder, wherever it was
// installed. The build tree is laid out the same way.
QString ProgramDataFolder();
// A file below that folder ("help/index.html"), whether or not it exists.
QString ProgramDataFile(const QString& relative);

}  // namespace vuzeve
