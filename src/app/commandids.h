#pragma once

namespace vuzeve {

// Command identifiers of the menus, the tool bar and the popup menus. The numbers are the
// program's own resource identifiers; settings pages and help texts refer to them.
namespace cmd {

// Application and frame.
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kNewFrame = 57613;
inline constexpr int kClose = 226;
inline constexpr int kFindBestMap = 213;
inline constexpr int kSetupStation = 198;
inline constexpr int kSetup = 199;
inline constexpr int kProperties = 32773;
inline constexpr int kConnectAprsServer = 238;
inline constexpr int kLiveUpdate = 249;
inline constexpr int kHelp = 254;
inline constexpr int kViewToolBar = 59392;
inline constexpr int kViewStatusBar = 59393;

// Document.
inline constexpr int kTxPosition = 190;
inline constexpr int kNewObject = 201;
inline constexpr int kEditObject = 202;
inline constexpr int kDeleteObject = 203;
inline constexpr int kUseMapPoint = 138;  // "Use External Map (KML)"
inline constexpr int kStopExternalMap = 139;
inline constexpr int kSaveMapSelections = 215;
inline constexpr int kGpsView = 242;

// Map view.
inline constexpr int kLoadMap = 131;
inline constexpr int kZoomIn = 134;
inline constexpr int kZoomOut = 135;
inline constexpr int kOriginalSize = 158;
inline constexpr int kFitToWindow = 159;
inline constexpr int kPanMode = 186;
inline constexpr int kDistanceMode = 187;
inline constexpr int kEagleEye = 239;
inline constexpr int kDrawCoverage = 191;
inline constexpr int kStationsAll = 237;
inline constexpr int kStationsFixed = 167;
inline constexpr int kStationsVehicles = 168;
inline constexpr int kStationsObjects = 169;
inline constexpr int kStationsWeather = 170;
inline constexpr int kStationsDigi = 235;
inline constexpr int kStationsTcpip = 236;
inline constexpr int kRedraw = 32779;
inline constexpr int kUserCriteria = 171;

// Station popup menu (map view and station list).
inline constexpr int kStationDetails = 32774;
inline constexpr int kStationTrack = 32775;
inline constexpr int kStationAlarm = 32776;
inline constexpr int kStationDelete = 195;
inline constexpr int kStationCoverage = 228;
inline constexpr int kSendMessage = 214;
inline constexpr int kCreateObjectHere = 32780;

// Monitor view: all ports, and one entry per radio port (500 + port index).
inline constexpr int kMonitorAllPorts = 233;
inline constexpr int kMonitorFirstPort = 500;
inline constexpr int kMonitorLastPort = 600;

}  // namespace cmd
}  // namespace vuzeve
