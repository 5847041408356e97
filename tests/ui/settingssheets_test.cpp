// The settings sheets of the Edit menu: pages load when first shown, OK stores the pages that
// were opened, Cancel stores nothing; after OK the frame follows the new settings.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/commandids.h"
#include "app/propertiespacket.h"
#include "app/propertiesstation.h"
#include "app/propertyvarar.h"
#include "app/settingssheets.h"
#include "app/vuzeveapp.h"
#include "aprs/maskedposition.h"
#include "documentfixture.h"
#include "enginesimprocess.h"
#include "gps/propertiesgps.h"
#include "map/propertieslabels.h"
#include "views/monitorview.h"
#include "views/propertiesmonitor.h"
#include "views/propertiesunits.h"
#include "widgets/colorbutton.h"
#include "widgets/fontbutton.h"
#include "widgets/fontsetting.h"
#include "widgets/propertysheet.h"
#include "widgets/qelfullmask.h"
#include "widgets/symbolcombobox.h"
#include "widgets/transmitportlist.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;

QString Latin1(const char* text) {
    return QString::fromLatin1(text);
}

// A sheet of the frame's document, closed and deleted at the end of the test.
struct Sheet {
    Sheet(DocumentFixture& f, int command) : sheet(CreateSettingsSheet(command, f.doc, &f.frame)) {}

    // Brings the titled page to the top and returns it cast to PageType. It sets the active page
    // before the first show, so showing loads the requested page rather than page 0. Once the
    // sheet is visible, switching pages is enough. qobject_cast gives null for the wrong PageType,
    // and callers use the result right away, so PageType must be the page's own class.
    template <typename PageType>
    PageType* Show(const QString& title) {
        PropertyPage* page = sheet->FindPage(title);
        // Streams the title so that a failed lookup names the page that was missing.
        EXPECT_NE(page, nullptr) << title.toStdString();
        if (!sheet->isVisible()) {
            sheet->SetActivePage(sheet->Tabs()->indexOf(page));
            sheet->show();
        } else {
            sheet->SetActivePage(sheet->Tabs()->indexOf(page));
        }
        // Checks the lazy-load rule: by the time a page is on top of a visible sheet, it has been
        // loaded. Only loaded pages take part in OK.
        EXPECT_TRUE(page->IsLoaded());
        return qobject_cast<PageType*>(page);
    }
    // Clicking the button, rather than calling accept, goes through the sheet's own OK handling.
    // That handling is what stores the opened pages and closes the sheet.
    void Ok() { sheet->Buttons()->button(QDialogButtonBox::Ok)->click(); }
    void Cancel() { sheet->Buttons()->button(QDialogButtonBox::Cancel)->click(); }

    // Owns the sheet, so the sheet is deleted when the Sheet goes out of scope. In the first test
    // this happens at the end of each loop pass.
    std::unique_ptr<PropertySheet> sheet;
};

TEST(SettingsSheets, EachCommandHasItsTitleAndPagesInOrder) {
    DocumentFixture f;
    // Each case gives a command, its window title and its tab texts in order. The station setup
    // command is also titled "Properties", but it has only three pages.
    const struct {
        int command;
        const char* title;
        std::vector<const char*> pages;
    } cases[] = {
        {cmd::kProperties,
         "Properties",
         {"Packet", "Station", "Labels", "Units", "VARAR", "Monitor", "GPS"}},
        {cmd::kSetup, "SetUp", {"Packet", "Station", "Labels", "Units", "VARAR"}},
        {cmd::kSetupStation, "Properties", {"Packet", "Station", "VARAR"}},
    };
    for (const auto& c : cases) {
        // A new sheet for each case. The sheet is destroyed at the end of the loop body, so the
        // cases do not share pages.
        Sheet s(f, c.command);
        ASSERT_NE(s.sheet, nullptr);
        EXPECT_EQ(s.sheet->windowTitle(), QLatin1String(c.title));
        QStringList pages;
        // Reads the tab texts by index from 0 to PageCount()-1, so a page in the wrong order fails
        // as well as a missing one.
        for (int i = 0; i < s.sheet->PageCount(); ++i) {
            pages << s.sheet->Tabs()->tabText(i);
        }
        QStringList expected;
        for (const char* page : c.pages) {
            expected << QLatin1String(page);
        }
        EXPECT_EQ(pages, expected) << c.title;
        // Nothing is loaded before the sheet shows; then only the page on top.
        EXPECT_FALSE(s.sheet->Page(0)->IsLoaded());
        // Showing puts page 0 on top, which loads it and no other page.
        s.sheet->show();
        EXPECT_TRUE(s.sheet->Page(0)->IsLoaded());
        EXPECT_FALSE(s.sheet->Page(1)->IsLoaded());
    }
    // A command with no settings sheet, here About, gives null rather than an empty sheet.
    EXPECT_EQ(CreateSettingsSheet(cmd::kAppAbout, f.doc, &f.frame), nullptr);
}

// One change on one page, confirmed with OK, read back from the profile.
struct PageCase {
    // The name becomes the test's name through the generator at the end of the suite, so each name
    // must be unique and a valid identifier.
    const char* name;
    const char* page;
    // change receives the loaded page as a PropertyPage and casts it to its own class. check reads
    // the profile after OK.
    std::function<void(PropertyPage*)> change;
    std::function<void(const MemoryProfile&)> check;
};

class PageStoreTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageStoreTest, OkStoresTheChange) {
    const PageCase& c = GetParam();
    DocumentFixture f;
    // Port info gives the count first, then each port name followed by a semicolon. The Packet and
    // GPS port lists are filled from it, so three ports are known before any page loads.
    f.doc.OnPortInfo("3;Port A;Port B;Port C;");
    Sheet s(f, cmd::kProperties);
    PropertyPage* page = s.Show<PropertyPage>(QLatin1String(c.page));
    ASSERT_NE(page, nullptr);
    c.change(page);
    // OK both stores the opened pages and closes the sheet; the next line checks the closing.
    s.Ok();
    EXPECT_FALSE(s.sheet->isVisible());
    c.check(f.profile);
}

// The defaults "<absent>" and -12345 mark a missing key. A key that was never written then fails
// against an expected empty text or zero instead of passing.
std::string Text(const MemoryProfile& p, const char* section, const char* key) {
    return p.ReadText(section, key, "<absent>");
}
int32_t Int(const MemoryProfile& p, const char* section, const char* key) {
    return p.ReadInt(section, key, -12345);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageStoreTest,
    ::testing::Values(
        PageCase{"PacketCallCutToNineAndPorts", "Packet",
                 [](PropertyPage* page) {
                     auto* packet = qobject_cast<PropertiesPacket*>(page);
                     // A fresh profile shows NOCALL as the call.
                     EXPECT_EQ(packet->CallEdit()->text(), QStringLiteral("NOCALL"));
                     packet->CallEdit()->clear();
                     // Typed key by key into the cleared edit. Only the first nine characters,
                     // DL5TST-12, reach the profile.
                     QTest::keyClicks(packet->CallEdit(), QStringLiteral("DL5TST-123456"));
                     packet->ViaEdit()->setText(QStringLiteral("WIDE1-1,WIDE2-1"));
                     packet->BeaconEveryBox()->setValue(45);
                     // Nothing stored: every port is selected; the operator drops the second.
                     QListWidget* ports = packet->PortList();
                     ASSERT_EQ(ports->count(), 3);
                     EXPECT_EQ(ports->selectedItems().size(), 3);
                     EXPECT_EQ(ports->item(1)->text(), QStringLiteral("Port B"));
                     ports->item(1)->setSelected(false);
                 },
                 [](const MemoryProfile& p) {
                     EXPECT_EQ(Text(p, "SETTINGS", "MYCALL"), "DL5TST-12");
                     EXPECT_EQ(Text(p, "SETTINGS", "VIAPATH"), "WIDE1-1,WIDE2-1");
                     // BTEXT was never edited, yet its shown value is written: OK stores every
                     // field of an opened page, not only the changed ones.
                     EXPECT_EQ(Text(p, "SETTINGS", "BTEXT"), "VUZEVE");
                     EXPECT_EQ(Int(p, "SETTINGS", "BTIME"), 45);
                     // Transmit ports are stored as the indices of the selected items, each
                     // followed by a comma. With Port B at index 1 dropped, this gives 0,2,.
                     EXPECT_EQ(Text(p, "SETTINGS", "RADIOPORTSTX"), "0,2,");
                 }},
        PageCase{
            "PacketNoPortSelected", "Packet",
            [](PropertyPage* page) {
                // With no port selected, the key holds an empty text rather than being absent.
                // Text would return <absent> for a missing key, so this tells the two cases apart.
                qobject_cast<PropertiesPacket*>(page)->PortList()->clearSelection();
            },
            [](const MemoryProfile& p) { EXPECT_EQ(Text(p, "SETTINGS", "RADIOPORTSTX"), ""); }},
        PageCase{"StationPositionSymbolAndPhg", "Station",
                 [](PropertyPage* page) {
                     auto* station = qobject_cast<PropertiesStation*>(page);
                     // A fresh profile starts at 0, 0.
                     EXPECT_EQ(station->LatitudeEdit()->text(), Latin1("N 00\xB0"
                                                                       "00.00'"));
                     // Focus and Home put the cursor at the start of the masked edit. The typed
                     // S335210 then fills hemisphere, degrees and minutes in turn: S 33°52.10'.
                     station->LatitudeEdit()->setFocus();
                     QTest::keyClick(station->LatitudeEdit(), Qt::Key_Home);
                     QTest::keyClicks(station->LatitudeEdit(), QStringLiteral("S335210"));
                     // The longitude is set as a whole text instead of being typed.
                     station->LongitudeEdit()->SetText(
                         Latin1("W 151\xB0"
                                "12.00'"));
                     station->SymbolBox()->SelectValue(94);  // the alternate table's first
                     // Power is kept as a code, not as the number in the box: 50 is stored as 7,
                     // and a stored 7 reads back as 49 in a later test.
                     station->PowerBox()->setValue(50);
                     station->HeightBox()->setValue(20);
                     station->GainBox()->setValue(3);
                     station->DirectivityBox()->setCurrentIndex(8);
                     station->CommentEdit()->setText(QStringLiteral("on the hill"));
                     station->EveryBox()->setValue(0);
                 },
                 [](const MemoryProfile& p) {
                     // S 33°52.10' is -(33 + 52.10/60) = -33.868333 in decimal degrees, with south
                     // and west negative. The beacon form 3352.10S keeps degrees and minutes as
                     // typed.
                     EXPECT_EQ(Text(p, "SETTINGS", "LATITUDE"), "-33.868333");
                     EXPECT_EQ(Text(p, "SETTINGS", "POSLATITUDE"), "3352.10S");
                     // W 151°12.00' gives -(151 + 12/60) = -151.2, and the beacon form 15112.00W.
                     EXPECT_EQ(Text(p, "SETTINGS", "LONGITUDE"), "-151.200000");
                     EXPECT_EQ(Text(p, "SETTINGS", "POSLONGITUDE"), "15112.00W");
                     // Symbol value 94 splits into table 1 and icon 0. The GPS case shows that 94
                     // + 29 gives table 1, icon 29.
                     EXPECT_EQ(Int(p, "SETTINGS", "POSICONTABLE"), 1);
                     EXPECT_EQ(Int(p, "SETTINGS", "POSICON"), 0);
                     EXPECT_EQ(Int(p, "SETTINGS", "PHGPOWER"), 7);
                     EXPECT_EQ(Int(p, "SETTINGS", "PHGHEIGHT"), 4);
                     EXPECT_EQ(Int(p, "SETTINGS", "PHGGAIN"), 3);
                     // The directivity box index is stored unchanged: 8.
                     EXPECT_EQ(Int(p, "SETTINGS", "PHGDIRECTIVITY"), 8);
                     EXPECT_EQ(Text(p, "SETTINGS", "POSTEXT"), "on the hill");
                     EXPECT_EQ(Int(p, "SETTINGS", "POSEVERY"), 0);
                 }},
        PageCase{"LabelsLookAndExpiry", "Labels",
                 [](PropertyPage* page) {
                     auto* labels = qobject_cast<PropertiesLabels*>(page);
                     // These are the label look defaults of a fresh profile.
                     EXPECT_EQ(labels->BorderBox()->currentText(), QStringLiteral("Round Rect"));
                     EXPECT_EQ(labels->Orientation()->checkedId(), 0);
                     EXPECT_EQ(labels->BackColorButton()->ColorRef(), 0xC0C0C0);
                     // ColorRef keeps red in the lowest byte; the last sheet test shows 0x0000FF
                     // as red. The integer is stored unchanged.
                     labels->TextColorButton()->SetColorRef(0x0000FF);
                     labels->BorderBox()->setCurrentIndex(3);
                     // The border index and the orientation group's button id are both stored as
                     // they are: 3 and 2.
                     labels->Orientation()->button(2)->click();
                     labels->CoverageCheck()->setChecked(true);
                     labels->ExpireBox()->setValue(60);
                     labels->BalloonCheck()->setChecked(false);
                     QFont font(QStringLiteral("Sans"));
                     font.setPixelSize(17);
                     // Only the pixel size is checked after the font is read back from the
                     // profile.
                     labels->LabelFontButton()->SetChosenFont(font);
                 },
                 [](const MemoryProfile& p) {
                     EXPECT_EQ(Int(p, "SETTINGS", "LABELTEXTCOLOR"), 0x0000FF);
                     // The back colour was not changed, but it is written anyway because the page
                     // was opened.
                     EXPECT_EQ(Int(p, "SETTINGS", "LABELBACKCOLOR"), 0xC0C0C0);
                     EXPECT_EQ(Int(p, "SETTINGS", "TEXTBORDER"), 3);
                     EXPECT_EQ(Int(p, "SETTINGS", "LABELTYPE"), 2);
                     EXPECT_EQ(Int(p, "SETTINGS", "PHGRANGEDRAW"), 1);
                     EXPECT_EQ(Int(p, "SETTINGS", "EXPIRETIME"), 60);
                     EXPECT_EQ(Int(p, "SETTINGS", "FIRSTTIMEBALLOON"), 0);
                     // ReadFontSetting gives an optional. It must hold a font whose pixel size,
                     // 17, survived storing.
                     const auto font = ReadFontSetting(p, "SETTINGS", "TEXTFONT");
                     ASSERT_TRUE(font.has_value());
                     EXPECT_EQ(font->pixelSize(), 17);
                 }},
        PageCase{"UnitsCodes", "Units",
                 [](PropertyPage* page) {
                     auto* units = qobject_cast<PropertiesUnits*>(page);
                     // The unit boxes are looked up by their profile key. The defaults are Km/H
                     // and meters.
                     EXPECT_EQ(units->Choice("SPEED_FORMAT")->currentText(),
                               QStringLiteral("Km/H"));
                     EXPECT_EQ(units->Choice("ALTITUDE_FORMAT")->currentText(),
                               QStringLiteral("meters"));
                     units->Choice("SPEED_FORMAT")->setCurrentText(QStringLiteral("Knots"));
                     units->Choice("DISTANCE_FORMAT")->setCurrentText(QStringLiteral("Miles"));
                     units->Choice("RAIN_FORMAT")->setCurrentText(QStringLiteral("mm"));
                 },
                 [](const MemoryProfile& p) {
                     // Each choice is stored as a code, not as its text. The three changed choices
                     // and the three untouched ones are all written; for example, Knots is stored
                     // as 4 and meters as 6.
                     EXPECT_EQ(Int(p, "SETTINGS", "SPEED_FORMAT"), 4);
                     EXPECT_EQ(Int(p, "SETTINGS", "DISTANCE_FORMAT"), 10);
                     EXPECT_EQ(Int(p, "SETTINGS", "RAIN_FORMAT"), 16);
                     EXPECT_EQ(Int(p, "SETTINGS", "TEMPERATURE_FORMAT"), 0);
                     EXPECT_EQ(Int(p, "SETTINGS", "ALTITUDE_FORMAT"), 6);
                     EXPECT_EQ(Int(p, "SETTINGS", "COORDINATES_FORMAT"), 11);
                 }},
        PageCase{"VararEngineAddress", "VARAR",
                 [](PropertyPage* page) {
                     auto* varar = qobject_cast<PropertyVARAR*>(page);
                     // The engine address defaults to localhost, port 8000. It is stored under
                     // ComputerName and Port.
                     EXPECT_EQ(varar->HostEdit()->text(), QStringLiteral("localhost"));
                     EXPECT_EQ(varar->PortBox()->value(), 8000);
                     varar->HostEdit()->setText(QStringLiteral("engine.local"));
                     varar->PortBox()->setValue(8001);
                 },
                 [](const MemoryProfile& p) {
                     EXPECT_EQ(Text(p, "SETTINGS", "ComputerName"), "engine.local");
                     EXPECT_EQ(Int(p, "SETTINGS", "Port"), 8001);
                 }},
        PageCase{"MonitorColoursAndFont", "Monitor",
                 [](PropertyPage* page) {
                     auto* monitor = qobject_cast<PropertiesMonitor*>(page);
                     EXPECT_EQ(monitor->HeaderColorButton()->ColorRef(), 0xFF0000);
                     monitor->MyColorButton()->SetColorRef(0x123456);
                     // The font goes to the profile as binary data, so the check only asks whether
                     // MONITORTEXTFONT is there.
                     monitor->MonitorFontButton()->SetChosenFont(
                         QFont(QStringLiteral("Monospace")));
                 },
                 [](const MemoryProfile& p) {
                     EXPECT_EQ(Int(p, "SETTINGS", "MONITORMYCOLOR"), 0x123456);
                     // The header colour was left at its default, but it is stored too.
                     EXPECT_EQ(Int(p, "SETTINGS", "MONITORHEADCOLOR"), 0xFF0000);
                     EXPECT_TRUE(p.ReadBinary("SETTINGS", "MONITORTEXTFONT").has_value());
                 }},
        PageCase{"GpsPortAndBeacon", "GPS",
                 [](PropertyPage* page) {
                     auto* gps = qobject_cast<PropertiesGPS*>(page);
                     // The serial box also offers a gpsd entry. It is editable, so a typed
                     // gpsd:host:port is kept as entered.
                     EXPECT_NE(gps->SerialBox()->findText(QStringLiteral("gpsd")), -1);
                     EXPECT_EQ(gps->SerialBox()->currentText(), QStringLiteral("COM1"));
                     EXPECT_EQ(gps->BaudBox()->currentText(), QStringLiteral("4800"));
                     EXPECT_EQ(gps->DistanceUnit()->text(), QStringLiteral("Km"));
                     // Symbol value 29 is table 0, icon 29; 94 + 29 below selects table 1 with the
                     // same icon.
                     EXPECT_EQ(gps->SymbolBox()->Value(), 29);
                     gps->SerialBox()->setEditText(QStringLiteral("gpsd:10.0.0.2:2947"));
                     gps->BaudBox()->setEditText(QStringLiteral("19200"));
                     gps->CallEdit()->setText(QStringLiteral("DL5TST-9"));
                     gps->EveryBox()->setValue(5);
                     // The distance box is labelled in the unit chosen on the Units page: Km by
                     // default, and Miles with DISTANCE_FORMAT 10 in a later test.
                     gps->DistanceBox()->setValue(1);
                     gps->SymbolBox()->SelectValue(94 + 29);
                     // As on the Packet page, every port starts selected. Dropping index 0 stores
                     // 1,2, under the GPS section.
                     gps->PortList()->item(0)->setSelected(false);
                     gps->ViaEdit()->setText(QStringLiteral("WIDE2-2"));
                 },
                 [](const MemoryProfile& p) {
                     EXPECT_EQ(Text(p, "GPS", "SERIAL"), "gpsd:10.0.0.2:2947");
                     EXPECT_EQ(Text(p, "GPS", "BAUD"), "19200");
                     EXPECT_EQ(Text(p, "GPS", "CALL"), "DL5TST-9");
                     EXPECT_EQ(Int(p, "GPS", "TXEVERYTIME"), 5);
                     EXPECT_EQ(Int(p, "GPS", "TXEVERYDISTANCE"), 1);
                     EXPECT_EQ(Int(p, "GPS", "POSICONTABLE"), 1);
                     EXPECT_EQ(Int(p, "GPS", "POSICON"), 29);
                     EXPECT_EQ(Text(p, "GPS", "RADIOPORTSTX"), "1,2,");
                     EXPECT_EQ(Text(p, "GPS", "VIAPATH"), "WIDE2-2");
                     // The own station's settings are another section's.
                     EXPECT_EQ(Text(p, "SETTINGS", "RADIOPORTSTX"), "<absent>");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys of every page but Packet: none may appear unless its page was opened.
const std::pair<const char*, const char*> kOtherPagesKeys[] = {
    {"SETTINGS", "LATITUDE"},
    {"SETTINGS", "POSICON"},
    {"SETTINGS", "PHGPOWER"},
    {"SETTINGS", "LABELTEXTCOLOR"},
    {"SETTINGS", "EXPIRETIME"},
    {"SETTINGS", "SPEED_FORMAT"},
    {"SETTINGS", "ComputerName"},
    {"SETTINGS", "Port"},
    {"SETTINGS", "MONITORMYCOLOR"},
    {"GPS", "SERIAL"},
    {"GPS", "CALL"},
};

TEST(SettingsSheets, OkStoresOnlyThePagesThatWereOpened) {
    DocumentFixture f;
    Sheet s(f, cmd::kProperties);
    s.sheet->show();  // the Packet page is on top
    s.Ok();
    // Showing loaded Packet, so OK writes its fields even though nothing changed: MYCALL holds the
    // default NOCALL.
    EXPECT_EQ(Text(f.profile, "SETTINGS", "MYCALL"), "NOCALL");
    // No other page was loaded, so none of their keys may exist.
    for (const auto& [section, key] : kOtherPagesKeys) {
        EXPECT_FALSE(f.profile.Contains(section, key)) << key;
    }
}

TEST(SettingsSheets, CancelStoresNothingOfAnyPage) {
    DocumentFixture f;
    // Two ports, so that the Packet page has a port list it could store.
    f.doc.OnPortInfo("2;A;B;");
    Sheet s(f, cmd::kProperties);
    // Every page is opened and edited; Labels is opened twice. Show on an already visible sheet
    // only switches to the page.
    s.Show<PropertiesPacket>(QStringLiteral("Packet"))->CallEdit()->setText(QStringLiteral("X1X"));
    s.Show<PropertiesStation>(QStringLiteral("Station"))->PowerBox()->setValue(100);
    s.Show<PropertiesLabels>(QStringLiteral("Labels"))->TextColorButton()->SetColorRef(0xFF);
    s.Show<PropertiesLabels>(QStringLiteral("Labels"))
        ->LabelFontButton()
        ->SetChosenFont(QFont(QStringLiteral("Sans")));
    s.Show<PropertiesUnits>(QStringLiteral("Units"))->Choice("SPEED_FORMAT")->setCurrentIndex(2);
    s.Show<PropertyVARAR>(QStringLiteral("VARAR"))->PortBox()->setValue(1);
    s.Show<PropertiesMonitor>(QStringLiteral("Monitor"))->MyColorButton()->SetColorRef(1);
    s.Show<PropertiesGPS>(QStringLiteral("GPS"))->BaudBox()->setEditText(QStringLiteral("9600"));
    s.Cancel();
    EXPECT_FALSE(s.sheet->isVisible());
    // Both the edited fields and the fields that were only loaded, such as the port list, must
    // stay absent.
    EXPECT_FALSE(f.profile.Contains("SETTINGS", "MYCALL"));
    EXPECT_FALSE(f.profile.Contains("SETTINGS", "RADIOPORTSTX"));
    EXPECT_FALSE(f.profile.Contains("SETTINGS", "TEXTFONT"));
    EXPECT_FALSE(f.profile.Contains("GPS", "BAUD"));
    for (const auto& [section, key] : kOtherPagesKeys) {
        EXPECT_FALSE(f.profile.Contains(section, key)) << key;
    }
}

TEST(SettingsSheets, StoredValuesShowAtTheNextOpening) {
    DocumentFixture f;
    f.doc.OnPortInfo("3;A;B;C;");
    // An empty stored port list means no port is selected. An absent key would select every port
    // instead.
    f.profile.WriteText("SETTINGS", "RADIOPORTSTX", "");
    f.profile.WriteText("SETTINGS", "LATITUDE", "52.120500");
    f.profile.WriteText("SETTINGS", "LONGITUDE", "-9.360333");
    f.profile.WriteInt("SETTINGS", "POSICONTABLE", 1);
    f.profile.WriteInt("SETTINGS", "POSICON", 0);
    f.profile.WriteInt("SETTINGS", "PHGPOWER", 7);
    // DISTANCE_FORMAT 10 is the Miles choice from the Units case; the GPS page labels its distance
    // with it.
    f.profile.WriteInt("SETTINGS", "DISTANCE_FORMAT", 10);
    f.profile.WriteText("GPS", "SERIAL", "/dev/ttyACM3");
    Sheet s(f, cmd::kProperties);
    auto* packet = s.Show<PropertiesPacket>(QStringLiteral("Packet"));
    EXPECT_TRUE(packet->PortList()->selectedItems().isEmpty());
    auto* station = s.Show<PropertiesStation>(QStringLiteral("Station"));
    // 52.120500 degrees is 52° plus 0.1205 × 60 = 7.23 minutes. The longitude -9.360333 is west,
    // with 0.360333 × 60 = 21.62 minutes and the degrees padded to three digits.
    EXPECT_EQ(station->LatitudeEdit()->text(), Latin1("N 52\xB0"
                                                      "07.23'"));
    EXPECT_EQ(station->LongitudeEdit()->text(), Latin1("W 009\xB0"
                                                       "21.62'"));
    // The stored table 1, icon 0 shows as symbol value 94.
    EXPECT_EQ(station->SymbolBox()->Value(), 94);
    // The stored power code 7 shows as 49.
    EXPECT_EQ(station->PowerBox()->value(), 49);
    auto* gps = s.Show<PropertiesGPS>(QStringLiteral("GPS"));
    // A serial port that is not in the list still shows as the current text.
    EXPECT_EQ(gps->SerialBox()->currentText(), QStringLiteral("/dev/ttyACM3"));
    EXPECT_EQ(gps->DistanceUnit()->text(), QStringLiteral("Miles"));
}

TEST(SettingsSheets, StationPageStartsFromTheBeaconPositionWhenNoDecimalOneIsStored) {
    DocumentFixture f;
    // Only the beacon forms are stored here, with no LATITUDE or LONGITUDE. The page reads
    // 4035.90N as 40°35.90' and 02258.20E as 022°58.20'.
    f.profile.WriteText("SETTINGS", "POSLATITUDE", "4035.90N");
    f.profile.WriteText("SETTINGS", "POSLONGITUDE", "02258.20E");
    Sheet s(f, cmd::kSetupStation);
    auto* station = s.Show<PropertiesStation>(QStringLiteral("Station"));
    EXPECT_EQ(station->LatitudeEdit()->text(), Latin1("N 40\xB0"
                                                      "35.90'"));
    EXPECT_EQ(station->LongitudeEdit()->text(), Latin1("E 022\xB0"
                                                       "58.20'"));
}

TEST(SettingsSheets, TransmitPortsFollowTheEngineAndAreKeptWithoutIt) {
    DocumentFixture f;
    // Port index 1 is stored before any engine reports its ports.
    f.profile.WriteText("SETTINGS", "RADIOPORTSTX", "1,");
    {
        // No engine yet: nothing to choose from, and OK keeps the stored choice.
        Sheet s(f, cmd::kSetupStation);
        auto* packet = s.Show<PropertiesPacket>(QStringLiteral("Packet"));
        // Without port info the list is empty. OK must then keep the stored choice rather than
        // write an empty one.
        EXPECT_EQ(packet->PortList()->count(), 0);
        s.Ok();
        EXPECT_EQ(Text(f.profile, "SETTINGS", "RADIOPORTSTX"), "1,");
    }
    {
        // The engine tells its ports while the page is open: the stored choice shows.
        Sheet s(f, cmd::kSetupStation);
        auto* packet = s.Show<PropertiesPacket>(QStringLiteral("Packet"));
        // Ports are reported after the page has loaded. The list fills, and the stored index 1
        // becomes selected.
        f.doc.OnPortInfo("2;A;B;");
        ASSERT_EQ(packet->PortList()->count(), 2);
        EXPECT_FALSE(packet->PortList()->item(0)->isSelected());
        EXPECT_TRUE(packet->PortList()->item(1)->isSelected());
        packet->PortList()->item(0)->setSelected(true);
        // Told again (after a reconnection): the operator's selection stays.
        f.doc.OnPortInfo("3;A;B;C;");
        ASSERT_EQ(packet->PortList()->count(), 3);
        s.Ok();
        EXPECT_EQ(Text(f.profile, "SETTINGS", "RADIOPORTSTX"), "0,1,");
    }
}

TEST(SettingsSheets, AfterOkTheFrameAndTheViewsFollow) {
    DocumentFixture f;
    // OpenSettings shows the sheet modally and returns it. The QPointer notices when the sheet is
    // deleted.
    PropertySheet* sheet = f.frame.OpenSettings(cmd::kSetupStation);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->isModal());
    QPointer<PropertySheet> guard(sheet);
    // Page 1 of the station setup sheet is Station; its pages are Packet, Station and VARAR.
    sheet->SetActivePage(1);
    auto* station = qobject_cast<PropertiesStation*>(sheet->Page(1));
    station->LatitudeEdit()->SetText(
        Latin1("N 52\xB0"
               "07.23'"));
    station->LongitudeEdit()->SetText(
        Latin1("E 009\xB0"
               "21.62'"));
    sheet->Buttons()->button(QDialogButtonBox::Ok)->click();
    // N 52°07.23' reaches the frame as 52 + 7.23/60 degrees as soon as OK is clicked, without
    // waiting for events.
    EXPECT_NEAR(f.frame.OwnLatitude(), 52 + 7.23 / 60, 1e-9);
    EXPECT_NEAR(f.frame.OwnLongitude(), 9 + 21.62 / 60, 1e-9);
    // The closed sheet is deleted later. qWait(0) and sending the DeferredDelete events make that
    // deletion happen before the check.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());  // closed sheets go away

    // Properties: every view reads the settings again (the monitor's own colour here).
    sheet = f.frame.OpenSettings(cmd::kProperties);
    // Page 5 of the Properties sheet is Monitor; the order is Packet, Station, Labels, Units,
    // VARAR, Monitor, GPS.
    sheet->SetActivePage(5);
    qobject_cast<PropertiesMonitor*>(sheet->Page(5))->MyColorButton()->SetColorRef(0x0000FF);
    sheet->Buttons()->button(QDialogButtonBox::Ok)->click();
    // ColorRef 0x0000FF comes out as red. The monitor view's own colour has already changed when
    // the OK click returns.
    EXPECT_EQ(f.doc.GetMonitorView()->ColourOf(MonitorColour::Own), QColor(Qt::red));

    // The Edit menu's commands open them.
    f.frame.RunCommand(cmd::kSetup);
    // The Setup sheet opened by RunCommand is a child of the frame and is found by its object
    // name. reject closes it without storing anything.
    auto* setup = f.frame.findChild<PropertySheet*>(QStringLiteral("settingsSheet199"));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("SetUp"));
    setup->reject();
}

// A new installation: the engine is not there, the operator is told where it was looked
// for, then asked for the station once the main window shows.
TEST(FirstStart, AsksForTheStationOnceAfterTellingWhichEngineWasTried) {
    // Kept so that the current folder can be restored after each app run.
    const QString workingFolder = QDir::currentPath();
    QTemporaryDir home;
    // Listening on port 0 of localhost picks a free port. Closing it right away leaves a port that
    // nothing listens on, so the connection to the engine fails.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 closedPort = probe.serverPort();
    probe.close();

    AppOptions options;
    options.home = home.path();
    options.splash = false;
    options.engine = CVuzeveDoc::EngineAddress{QStringLiteral("127.0.0.1"), closedPort};

    QString informative;
    // Modal message boxes shown during InitInstance run their own event loop. This timer fires
    // inside that loop every 10 ms, keeps the box's informative text and answers No.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            informative = box->informativeText();
            box->button(QMessageBox::No)->click();
        }
    });
    answer.start();
    {
        CVuzeveApp app(options);
        QString error;
        ASSERT_TRUE(app.InitInstance(&error)) << error.toStdString();
        answer.stop();
        EXPECT_TRUE(informative.contains(QStringLiteral("127.0.0.1, port %1").arg(closedPort)))
            << informative.toStdString();

        PropertySheet* sheet = nullptr;
        // The station sheet appears after the main window shows, not within InitInstance, so the
        // test polls until it is visible.
        ASSERT_TRUE(WaitFor([&] {
            sheet = app.Frame()->findChild<PropertySheet*>();
            return sheet != nullptr && sheet->isVisible();
        }));
        EXPECT_EQ(sheet->Tabs()->tabText(0), QStringLiteral("Packet"));
        auto* packet = qobject_cast<PropertiesPacket*>(sheet->Page(0));
        packet->CallEdit()->setText(QStringLiteral("DL5TST"));
        sheet->Buttons()->button(QDialogButtonBox::Ok)->click();
        // OK stores the call in the app's settings, which the next start reads.
        EXPECT_EQ(app.Settings()->ReadText("SETTINGS", "MYCALL", ""), "DL5TST");
        app.Frame()->close();
    }
    // Restores the folder saved at the start before the second run.
    QDir::setCurrent(workingFolder);

    // The next start has a call: nothing is asked.
    answer.start();
    {
        CVuzeveApp app(options);
        QString error;
        ASSERT_TRUE(app.InitInstance(&error));
        answer.stop();
        QTest::qWait(50);
        EXPECT_EQ(app.Frame()->findChild<PropertySheet*>(), nullptr);
        app.Frame()->close();
    }
    QDir::setCurrent(workingFolder);
}

}  // namespace
}  // namespace vuzeve
