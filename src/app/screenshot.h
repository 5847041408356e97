#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vuzeve {

class CMainFrame;
class CVuzeveDoc;

// The program's pictures of itself (--screenshot): the windows the manual shows, opened by
// name for --dialog NAME, and the grab written to a PNG file.
//
//   about                        the About box
//   properties[:PAGE]            a settings sheet, on the page of that title ("GPS")
//   setup[:PAGE], setup-station[:PAGE]
//   object                       Object Properties of an example object
//   server                       the internet server choice
//   details:CALL|KIND            the details of a station heard, by call or by kind (the
//                                first "weather", "mobile" or "fixed" station)
// Each opens without blocking and is deleted with the frame.
class Screenshot {
public:
    // The names above, for the command line's help.
    static QStringList WindowNames();
    // The window to picture, or null with the reason in `error`.
    static QWidget* OpenWindow(const QString& name, CMainFrame& frame, CVuzeveDoc& doc,
                               QString* error);
    // Writes the window as it is drawn now to `path` (PNG); an earlier picture there stays
    // whole until the new one is complete.
    static bool Save(QWidget& window, const QString& path, QString* error);
};

}  // namespace vuzeve
