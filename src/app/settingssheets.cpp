/*
 * Builds the settings sheets. CreateSettingsSheet chooses a title and an ordered list of pages for
 * the command, and MakePage creates each page with the document's profile, parented to the sheet.
 * The Packet and GPS pages, which carry port lists, are also connected to CVuzeveDoc::PortsChanged
 * so that their lists follow the engine's port table.
 */
#include "app/settingssheets.h"

#include <vector>

#include "app/commandids.h"
#include "app/propertiespacket.h"
#include "app/propertiesstation.h"
#include "app/propertyvarar.h"
#include "app/vuzevedoc.h"
#include "gps/propertiesgps.h"
#include "map/propertieslabels.h"
#include "views/propertiesmonitor.h"
#include "views/propertiesunits.h"
#include "widgets/propertysheet.h"

namespace vuzeve {

namespace {

// The order of the lists in CreateSettingsSheet, not the order of this enum, sets the tab order.
enum class Page { Packet, Station, Labels, Units, VARAR, Monitor, GPS };

PropertyPage* MakePage(Page page, CVuzeveDoc& doc, PropertySheet& sheet) {
    Profile& profile = doc.GetProfile();
    switch (page) {
        case Page::Packet: {
            auto* packet = new PropertiesPacket(profile, doc.Ports(), &sheet);
            // The page is the receiver, so Qt drops this connection when the page is destroyed
            // with its sheet.
            QObject::connect(&doc, &CVuzeveDoc::PortsChanged, packet,
                             &PropertiesPacket::RefreshPorts);
            return packet;
        }
        case Page::Station:
            return new PropertiesStation(profile, &sheet);
        case Page::Labels:
            return new PropertiesLabels(profile, &sheet);
        case Page::Units:
            return new PropertiesUnits(profile, &sheet);
        case Page::VARAR:
            return new PropertyVARAR(profile, &sheet);
        case Page::Monitor:
            return new PropertiesMonitor(profile, &sheet);
        case Page::GPS: {
            auto* gps = new PropertiesGPS(profile, doc.Ports(), &sheet);
            QObject::connect(&doc, &CVuzeveDoc::PortsChanged, gps, &PropertiesGPS::RefreshPorts);
            return gps;
        }
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

}  // namespace

PropertySheet* CreateSettingsSheet(int commandId, CVuzeveDoc& doc, QWidget* parent) {
    QString title;
    std::vector<Page> pages;
    switch (commandId) {
        case cmd::kProperties:
            title = QStringLiteral("Properties");
            pages = {Page::Packet, Page::Station, Page::Labels, Page::Units,
                     Page::VARAR,  Page::Monitor, Page::GPS};
            break;
        case cmd::kSetup:
            title = QStringLiteral("SetUp");
            pages = {Page::Packet, Page::Station, Page::Labels, Page::Units, Page::VARAR};
            break;
        case cmd::kSetupStation:
            title = QStringLiteral("Properties");
            pages = {Page::Packet, Page::Station, Page::VARAR};
            break;
        default:
            return nullptr;
    }
    auto* sheet = new PropertySheet(title, parent);
    // The object name carries the command id, so each of the three sheets has its own name.
    sheet->setObjectName(QStringLiteral("settingsSheet%1").arg(commandId));
    for (const Page page : pages) {
        sheet->AddPage(MakePage(page, doc, *sheet));
    }
    return sheet;
}

}  // namespace vuzeve
