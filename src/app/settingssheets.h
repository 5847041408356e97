#pragma once

class QWidget;

namespace vuzeve {

class CVuzeveDoc;
class PropertySheet;

// The settings sheets of the Edit menu, by their command: "Properties ..." (every page),
// "Setup ..." (Packet, Station, Labels, Units, VARAR) and "Setup Station ..." (Packet,
// Station, VARAR: the call sign, the position and the engine's address, which is what a new
// installation needs first). The sheet's pages keep their transmit-port lists in step with
// the engine's port table while it is open. Returns null for any other command.
PropertySheet* CreateSettingsSheet(int commandId, CVuzeveDoc& doc, QWidget* parent);

}  // namespace vuzeve
