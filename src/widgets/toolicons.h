#pragma once

#include <QIcon>

namespace vuzeve {

// The pictures of the tool bar and menus.
enum class ToolIcon {
    NewFrame,
    LoadMap,
    Print,
    Properties,
    ZoomOut,
    ZoomIn,
    OriginalSize,
    FitToWindow,
    Distance,
    Pan,
    EagleEye,
    Coverage,
    TxPosition,
    About,
    Help,
};

// The desktop theme's icon for `icon` when the theme has one, else our own drawing of it
// (machines without an icon theme still get a usable tool bar).
QIcon MakeToolIcon(ToolIcon icon);
// Our own drawing only, whatever the theme offers.
QIcon DrawnToolIcon(ToolIcon icon);
// A round indicator lamp of `colour` (the status bar's receive and transmit lamps, the GPS
// activity lamp).
QPixmap MakeLamp(const QColor& colour);

}  // namespace vuzeve
