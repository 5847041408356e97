// "Details" on a station: the dialog its type calls for, its fields, and the weather
// dialog's gauges checked on their offscreen pictures.
#include "views/stationdetails.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "aprs/station.h"
#include "documentfixture.h"
#include "engine/monitortext.h"
#include "resources/symbolart.h"
#include "views/directiongauge.h"
#include "views/dlgstationmobile.h"
#include "views/dlgstationstatic.h"
#include "views/dlgstationwether.h"
#include "views/qeldirectionmeter.h"
#include "views/qelthermometer.h"
#include "views/stationlistview.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;

// A full weather report shared by several tests. The gauges show its fields converted: wind 220
// degrees at 4 mph, 77 °F as 25.0 °C, humidity 50 %, pressure 1013 hPa. The rain fields 0.36 in
// and 6.12 in become 9.1 mm and 155.4 mm (× 25.4).
constexpr const char* kWeatherReport = "!4903.50N/07201.75W_220/004g005t077r036p612P000h50b10132";

// ---- Checking pictures ----

QFont GaugeFont(int pixels = 11) {
    // ShowsText draws its expected text with this font. A gauge's text can only match pixel for
    // pixel if the gauge paints it in the same family and pixel size.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// Whether `picture` shows `text` in `colour` on black in `box`, placed as `align` puts it:
// every pixel the text inks must be in the picture as drawn.
bool ShowsText(const QImage& picture, const QRect& box, const QString& text, Qt::Alignment align,
               const QColor& colour = Qt::white) {
    // The wanted text is drawn alone on black at the picture's size, so its anti-aliased edges
    // blend with black just as they do on a gauge's black background.
    QImage expected(picture.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::black);
    QPainter p(&expected);
    p.setFont(GaugeFont());
    p.setPen(colour);
    p.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
    p.end();
    // Both images are brought to one format so that pixel() returns values that can be compared.
    const QImage shown = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int inked = 0;
    // Only pixels inside both the box and the picture are visited, so a box that overhangs the
    // picture is clipped rather than read out of range.
    for (int y = std::max(0, box.top()); y <= std::min(box.bottom(), picture.height() - 1); ++y) {
        for (int x = std::max(0, box.left()); x <= std::min(box.right(), picture.width() - 1);
             ++x) {
            // Pixels the text leaves black are skipped, so anything else the gauge draws in the
            // box does not count.
            if (expected.pixel(x, y) == QColor(Qt::black).rgb()) {
                continue;
            }
            ++inked;
            // A single inked pixel that differs is enough to reject.
            if (shown.pixel(x, y) != expected.pixel(x, y)) {
                return false;
            }
        }
    }
    // A text that inks nothing in the box, such as an empty string or a box wholly off the
    // picture, counts as not shown.
    return inked > 0;
}

// The box of a text band of a gauge: from the gauge's left edge to the band's right end.
QRect BandBox(const GaugeTextBand& band) {
    // The band's bottom and right ends are exclusive, while a QRect built from two points includes
    // both corners, hence the -1. A band with top 10, bottom 22 and right 50 gives (0,10)-(49,21),
    // 50 by 12 pixels.
    return QRect(QPoint(0, band.top), QPoint(band.right - 1, band.bottom - 1));
}

// Unpacks a colour packed as 0x00BBGGRR, with red in the lowest byte: 0x0000FF gives pure red and
// 0xFF0000 pure blue.
QColor ColourOf(int32_t colorRef) {
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

// ---- Fixture ----

class StationDetailsTest : public ::testing::Test {
protected:
    // An own call is set in the profile before any test hears a frame.
    StationDetailsTest() { f.profile.WriteText("SETTINGS", "MYCALL", "N0CALL"); }
    // Dialogs still alive when a test ends, whether left open or closed with their deletion still
    // pending, are removed here.
    ~StationDetailsTest() override {
        // Dialogs belong to the frame; close them before it goes.
        for (QDialog* dialog : f.frame.findChildren<QDialog*>()) {
            delete dialog;
        }
    }

    // A frame heard on the air through `path`.
    const Station* Hear(const std::string& source, const std::string& info,
                        const std::string& path = "WIDE1-1") {
        // The frame goes through the document as a received monitor line. The result is null when
        // no station record was made, so callers that dereference it need a frame that decodes.
        f.doc.OnMonitoredFrame(FormatEngineMonitorText(0, source, "APRS", path, info, 12, 0, 0), 0,
                               0);
        return f.doc.GetStations().FindByCall(source);
    }
    QDialog* Details(const Station* station) {
        // Opens the dialog that the station's type calls for, parented to the frame.
        return OpenStationDetails(f.doc, station->Id(), &f.frame);
    }
    template <typename T>
    static QString Text(QDialog* dialog, const char* name) {
        T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
        // A missing widget yields a text naming it, so the expectation fails with a readable
        // message instead of dereferencing null.
        return widget ? widget->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }

    DocumentFixture f;
};

// House and digipeater symbols both get the static dialog and a car gets the mobile one, all
// modal; a weather station gets a modeless one. Every dialog deletes itself on close.
TEST_F(StationDetailsTest, TheStationTypePicksTheDialog) {
    const struct {
        const char* call;
        const char* info;
        const char* dialog;
        bool modal;
    } cases[] = {
        {"FIXED", "!4903.50N/07201.75W-House", "stationStatic", true},
        {"DIGI", "!4903.50N/07201.75W#Digi", "stationStatic", true},
        {"CAR", "!4903.50N/07201.75W>Driving", "stationMobile", true},
        {"WX", kWeatherReport, "stationWeather", false},
    };
    for (const auto& c : cases) {
        QDialog* dialog = Details(Hear(c.call, c.info));
        ASSERT_NE(dialog, nullptr) << c.call;
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(c.dialog)) << c.call;
        EXPECT_EQ(dialog->isModal(), c.modal) << c.call;
        EXPECT_TRUE(dialog->isVisible()) << c.call;
        EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose)) << c.call;
        // On a WA_DeleteOnClose dialog, close() schedules its deletion, so each case starts
        // without the previous dialog.
        dialog->close();
    }
    // Id 0 and an id never given out both open nothing.
    EXPECT_EQ(OpenStationDetails(f.doc, 0, &f.frame), nullptr);
    EXPECT_EQ(OpenStationDetails(f.doc, 999, &f.frame), nullptr);
}

TEST_F(StationDetailsTest, TheStationListOpensTheDialog) {
    Hear("CAR", "!4903.50N/07201.75W>Driving");
    StationListView& list = *f.doc.GetStationListView();
    // The list's Details action for its first row reaches the same choice of dialog, and for a car
    // leaves a mobile dialog under the frame.
    list.OpenDetails(list.StationAtRow(0));
    EXPECT_NE(f.frame.findChild<DlgStationMobile*>(), nullptr);
}

TEST_F(StationDetailsTest, CommonFieldsOfAFixedStation) {
    // Three hearings build the record: a position via WIDE1-1, the same via a second path, and a
    // status text. The fourth hearing, further down, comes via WIDE1-1 again.
    Hear("DB0ABC", "!4903.50N/07201.75W-Home of the club");
    Hear("DB0ABC", "!4903.50N/07201.75W-Home of the club", "DIGI1*,WIDE2-1");
    Hear("DB0ABC", ">Net tonight");
    const Station* station = f.doc.GetStations().FindByCall("DB0ABC");
    QDialog* dialog = Details(station);
    ASSERT_NE(dialog, nullptr);
    // The title joins the call with the name of the station's symbol.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("DB0ABC (House QTH (VHF))"));
    // 4903.50N is 49 degrees and 3.50 minutes, shown with three decimals of minutes.
    EXPECT_EQ(Text<QLineEdit>(dialog, "latitude"), QStringLiteral("N49\u00B03.500'"));
    EXPECT_EQ(Text<QLineEdit>(dialog, "longitude"), QStringLiteral("W72\u00B01.750'"));
    EXPECT_EQ(Text<QLineEdit>(dialog, "comments"), QStringLiteral("Home of the club"));
    EXPECT_EQ(Text<QLineEdit>(dialog, "status"), QStringLiteral("Net tonight"));
    // The fixture's clock: Thursday 1 January 2026, 12:00 local.
    EXPECT_EQ(Text<QLineEdit>(dialog, "firstHeard"), QStringLiteral("Thu,01 Jan 12:00"));
    // Three days and one hour on: Thursday 12:00 becomes Sunday 13:00.
    f.clock.AdvanceSeconds(3 * 86400 + 3600);
    Hear("DB0ABC", "!4903.50N/07201.75W-Home of the club");
    // A new dialog is opened, so the fields checked below are the ones filled in after the fourth
    // hearing.
    dialog->close();
    dialog = Details(station);
    EXPECT_EQ(Text<QLineEdit>(dialog, "firstHeard"), QStringLiteral("Thu,01 Jan 12:00"));
    EXPECT_EQ(Text<QLineEdit>(dialog, "lastHeard"), QStringLiteral("Sun,04 Jan 13:00"));
    auto* paths = dialog->findChild<QListWidget*>(QStringLiteral("heardPaths"));
    // Four hearings give two entries: the repeated path WIDE1-1 is listed once.
    ASSERT_EQ(paths->count(), 2);
    EXPECT_TRUE(paths->item(0)->text().contains(QStringLiteral("Via WIDE1-1")));
    EXPECT_TRUE(paths->item(1)->text().contains(QStringLiteral("Via DIGI1*,WIDE2-1")));

    // The picture shows the station's own symbol.
    auto* symbol = dialog->findChild<QLabel*>(QStringLiteral("symbol"));
    // grab() renders the dialog offscreen, so no window needs to be on screen.
    const QImage picture = dialog->grab().toImage();
    const QImage icon = SymbolArt::Icon('/', '-').toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint at = symbol->mapTo(dialog, QPoint(0, 0));
    int iconPixels = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            // Only fully opaque icon pixels are compared, since partly transparent ones blend with
            // the dialog's background.
            if (qAlpha(icon.pixel(x, y)) == 255) {
                ++iconPixels;
                EXPECT_EQ(picture.pixel(at.x() + x, at.y() + y), icon.pixel(x, y));
            }
        }
    }
    // This guards against an icon so small or transparent that the loop would prove nothing.
    EXPECT_GT(iconPixels, 20);
}

TEST_F(StationDetailsTest, OneHeardPathOneEntryAndEmptyTextsStayEmpty) {
    // The comment field holds only the symbol code, with nothing after it.
    QDialog* dialog = Details(Hear("LONE", "!4903.50N/07201.75W-"));
    EXPECT_EQ(dialog->findChild<QListWidget*>(QStringLiteral("heardPaths"))->count(), 1);
    // A missing comment and a missing status both leave their fields empty rather than showing a
    // placeholder.
    EXPECT_EQ(Text<QLineEdit>(dialog, "comments"), QString());
    EXPECT_EQ(Text<QLineEdit>(dialog, "status"), QString());
}

TEST_F(StationDetailsTest, MobileFieldsFollowTheUnitSettings) {
    // With the default units, 30 knots shows as 30 × 1.852 = 55.56 km/h and 1000 ft as 304.8 m,
    // shown as 304. In miles per hour the speed is 34.52. The third case's height setting leaves
    // the field empty.
    const struct {
        const char* name;
        int speedFormat;
        int altitudeFormat;
        const char* speed;
        const char* height;
    } cases[] = {
        {"Defaults", -1, -1, "55.56 Km/h", "304 meters"},
        {"MilesAndFeet", 3, 9, "34.52 Mi/h", "1000 ft"},
        {"KnotsAndNoHeight", 4, 7, "30.00 Kn", ""},
    };
    // Course 90, 30 knots, 1000 feet.
    const Station* car = Hear("CAR-9", "!4903.50N/07201.75W>090/030/A=001000Driving");
    ASSERT_EQ(car->altitude, 1000);
    // Settings written by one case stay for the next, so the defaults case must come first. Each
    // dialog is opened after the settings it checks have been written.
    for (const auto& c : cases) {
        // -1 marks the case that leaves the profile untouched.
        if (c.speedFormat >= 0) {
            f.profile.WriteInt("SETTINGS", "SPEED_FORMAT", c.speedFormat);
            f.profile.WriteInt("SETTINGS", "ALTITUDE_FORMAT", c.altitudeFormat);
        }
        QDialog* dialog = Details(car);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("CAR-9 (Car)")) << c.name;
        EXPECT_EQ(Text<QLineEdit>(dialog, "course"), QStringLiteral("90\u00B0")) << c.name;
        EXPECT_EQ(Text<QLineEdit>(dialog, "speed"), QString::fromLatin1(c.speed)) << c.name;
        EXPECT_EQ(Text<QLineEdit>(dialog, "height"), QString::fromLatin1(c.height)) << c.name;
        dialog->close();
    }
}

// ---- The weather dialog ----

TEST_F(StationDetailsTest, WeatherGaugesShowTheReport) {
    // With these two unit settings the captions read °C and mm, as the table below expects.
    f.profile.WriteInt("SETTINGS", "TEMPERATURE_FORMAT", 0);
    f.profile.WriteInt("SETTINGS", "RAIN_FORMAT", 16);
    // qobject_cast yields null if the dialog opened is not the weather one, which the next
    // assertion catches.
    auto* dialog = qobject_cast<DlgStationWether*>(Details(Hear("WX1", kWeatherReport)));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("WX1 (Weather Station(Blue))"));
    EXPECT_EQ(Text<QLineEdit>(dialog, "latitude"), QStringLiteral("N49\u00B03.500'"));

    // The two other rain gauges' scales end at 50, but the 24-hour gauge's ends at 165 for its
    // 155.4 mm.
    const struct {
        WeatherGauges::Gauge gauge;
        const char* caption;
        const char* value;
        const char* minimum;
        const char* middle;
        const char* maximum;
    } gauges[] = {
        {WeatherGauges::kTemperature, "Temper (\u00B0C)", "25.0", "-20", "25", "70"},
        {WeatherGauges::kHumidity, "Humidity (%)", "50", "0", "50", "100"},
        {WeatherGauges::kPressure, "Pressure(Hpa)", "1013", "900", "1000", "1100"},
        {WeatherGauges::kRainHour, "Hour(mm)", "9.1", "0", "25", "50"},
        {WeatherGauges::kRain24h, "24h(mm)", "155.4", "0", "82", "165"},
        {WeatherGauges::kRainToday, "Today(mm)", "0.0", "0", "25", "50"},
    };
    for (const auto& g : gauges) {
        QELThermometer* gauge = dialog->Thermometer(g.gauge);
        const QImage picture = gauge->grab().toImage();
        // The gauge's geometry is recomputed from its settings at its real size, which tells the
        // test where each text band and the column lie.
        const ThermometerLayout layout =
            LayOutThermometer(gauge->Settings(), GaugeRect{0, 0, gauge->width(), gauge->height()});
        const QString caption = QString::fromUtf8(g.caption);
        EXPECT_TRUE(ShowsText(picture, BandBox(layout.caption), caption, Qt::AlignRight))
            << g.caption;
        // A scale label under the value is left out.
        const char* labels[] = {g.minimum, g.maximum, g.middle};
        for (size_t i = 0; i < 3; ++i) {
            if (!layout.labelCovered[i]) {
                EXPECT_TRUE(ShowsText(picture, BandBox(layout.labels[i]),
                                      QString::fromLatin1(labels[i]), Qt::AlignRight))
                    << g.caption << " " << labels[i];
            } else {
                // A covered label must be absent from its band, not merely overlapped.
                EXPECT_FALSE(ShowsText(picture, BandBox(layout.labels[i]),
                                       QString::fromLatin1(labels[i]), Qt::AlignRight))
                    << g.caption << " " << labels[i];
            }
        }
        // The value is drawn in the gauge's colour 1, not in white.
        EXPECT_TRUE(ShowsText(picture, BandBox(layout.valueText), QString::fromLatin1(g.value),
                              Qt::AlignRight, ColourOf(gauge->Settings().colours[1])))
            << g.caption;
        // The column's fill just below its top (once it stands above the bulb), glass above.
        const QColor fill = ColourOf(gauge->Settings().colours[2]);
        // Below level 8 the column does not rise above the bulb, so there is no column pixel 3
        // below its top to test.
        if (layout.level >= 8) {
            EXPECT_EQ(picture.pixelColor(layout.tubeX, layout.mercuryTop + 3), fill) << g.caption;
        }
        // Three pixels above the top is glass at any level.
        EXPECT_NE(picture.pixelColor(layout.tubeX, layout.mercuryTop - 3), fill) << g.caption;
    }
    // A wrong text is not found where the right one is.
    QELThermometer* temperature = dialog->Thermometer(WeatherGauges::kTemperature);
    const ThermometerLayout layout = LayOutThermometer(
        temperature->Settings(), GaugeRect{0, 0, temperature->width(), temperature->height()});
    // A wrong value in the same place must fail, which shows that ShowsText does not accept just
    // any text.
    EXPECT_FALSE(ShowsText(temperature->grab().toImage(), BandBox(layout.valueText),
                           QStringLiteral("26.0"), Qt::AlignRight,
                           ColourOf(temperature->Settings().colours[1])));

    // The wind comes from 220 degrees at 4 mph: the needle's head is drawn in its colour.
    QELDirectionmeter* wind = dialog->Wind();
    EXPECT_EQ(wind->Caption(), QStringLiteral("WindSpd:4mph"));
    EXPECT_EQ(wind->Direction(), 220);
    const QImage compass = wind->grab().toImage();
    // The caption band runs from y 2 to y 13, stopping 6 pixels short of the right edge, and the
    // caption is centred in it.
    EXPECT_TRUE(ShowsText(compass, QRect(QPoint(0, 2), QPoint(wind->width() - 6, 13)),
                          QStringLiteral("WindSpd:4mph"), Qt::AlignHCenter));
    // Outline points 2 to 4 of the 220-degree needle form its head. Their average lies inside that
    // triangle, so the pixel there carries the head's colour.
    const DirectionNeedle needle = *NeedleFor(220);
    const QPoint head(
        static_cast<int>((needle.outline[2].x + needle.outline[3].x + needle.outline[4].x) / 3.0),
        static_cast<int>((needle.outline[2].y + needle.outline[3].y + needle.outline[4].y) / 3.0));
    EXPECT_EQ(compass.pixelColor(head), QColor(194, 170, 252));
}

TEST_F(StationDetailsTest, CalmWindHasNoNeedleAndFahrenheitIsTheDialogsDefault) {
    auto* dialog = qobject_cast<DlgStationWether*>(
        Details(Hear("WX2", "!4903.50N/07201.75W_090/000g000t077r000p000P000h50b10132")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Wind()->Caption(), QStringLiteral("WindSpd:0mph"));
    // With a speed of 0 the direction reads -1, even though the report carries 090.
    EXPECT_EQ(dialog->Wind()->Direction(), -1);
    const QImage compass = dialog->Wind()->grab().toImage();
    // Near the end of where a 90-degree needle would be, no head colour may appear, since calm
    // wind draws no needle.
    const DirectionNeedle needle = *NeedleFor(90);
    EXPECT_NE(compass.pixelColor(static_cast<int>(needle.outline[3].x) - 3, needle.endY),
              QColor(194, 170, 252));
    const ThermometerSettings& t = dialog->Thermometer(WeatherGauges::kTemperature)->Settings();
    // The escape is split across two literals, because "\xB0F" would be read as a single hex
    // escape.
    EXPECT_EQ(t.caption,
              "Temper (\xB0"
              "F)");
    // -4 to 158 °F is the Celsius gauge's -20 to 70 °C range, converted.
    EXPECT_EQ(t.minimum, -4);
    EXPECT_EQ(t.maximum, 158);
    // The value 77 °F is shown whole, without the decimal that the Celsius value has.
    EXPECT_EQ(FormatGaugeValue(t.value, t.oneDecimal), "77");
}

TEST_F(StationDetailsTest, WeatherDialogsAreModelessAndSeveralStayOpen) {
    const Station* wx = Hear("WX1", kWeatherReport);
    const Station* other = Hear("WX2", kWeatherReport);
    QDialog* first = Details(wx);
    // Opening the same station twice gives a second dialog rather than bringing the first one
    // forward.
    QDialog* second = Details(wx);
    QDialog* third = Details(other);
    ASSERT_NE(first, second);
    for (QDialog* dialog : {first, second, third}) {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isModal());
    }
    const auto* dialog = static_cast<DlgStationWether*>(first);
    EXPECT_TRUE(dialog->HourlyTimer().isActive());
    // 3600000 ms is one hour.
    EXPECT_EQ(dialog->HourlyTimer().interval(), 3600000);

    // Closing one leaves the others; frames for its station no longer reach it.
    QPointer<QDialog> closed = first;
    first->close();
    // close() only posts a deferred delete; sending the posted DeferredDelete events carries it
    // out, so the QPointer shows the dialog is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    // A new WX1 frame must then reach only the dialog still open.
    Hear("WX1", kWeatherReport);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(StationDetailsTest, WeatherDialogFollowsItsStationAtMostOnceASecond) {
    // The station is heard once before the dialog opens, and again to hand its record to Details.
    Hear("WX1", kWeatherReport);
    auto* dialog = qobject_cast<DlgStationWether*>(Details(Hear("WX1", kWeatherReport)));
    ASSERT_NE(dialog, nullptr);
    const auto shown = [&] {
        const ThermometerSettings& t = dialog->Thermometer(WeatherGauges::kTemperature)->Settings();
        return FormatGaugeValue(t.value, t.oneDecimal);
    };
    // Opening the dialog counts as its first refresh.
    EXPECT_EQ(dialog->RefreshCount(), 1);

    // A second later the station reports again: shown at once.
    f.clock.AdvanceSeconds(1);
    Hear("WX1", "!4903.50N/07201.75W_220/004g005t080r036p612P000h50b10132");
    EXPECT_EQ(shown(), "80");
    EXPECT_EQ(dialog->RefreshCount(), 2);

    // Two more reports within the same second: one refresh, when the second is over.
    Hear("WX1", "!4903.50N/07201.75W_220/004g005t081r036p612P000h50b10132");
    Hear("WX1", "!4903.50N/07201.75W_220/004g005t082r036p612P000h50b10132");
    EXPECT_EQ(shown(), "80");
    EXPECT_TRUE(dialog->UpdatePending());
    // Waits in real time, for up to 3 s, for the refresh that the one-second limit put off.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->RefreshCount(), 3, 3000);
    EXPECT_EQ(shown(), "82");

    // Other stations do not refresh it.
    f.clock.AdvanceSeconds(5);
    Hear("WX9", "!4903.50N/07201.75W_220/004g005t050r036p612P000h50b10132");
    EXPECT_EQ(dialog->RefreshCount(), 3);

    // Once its station has left the database it keeps the last values.
    f.doc.DeleteStation(f.doc.GetStations().FindByCall("WX1")->Id());
    Hear("WX1", "!4903.50N/07201.75W_220/004g005t099r036p612P000h50b10132");
    dialog->Refresh();
    EXPECT_EQ(shown(), "82");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("WX1 (Weather Station(Blue))"));
}

TEST_F(StationDetailsTest, DetailsFoldAwayAndTheChoiceIsKept) {
    const Station* wx = Hear("WX1", kWeatherReport);
    auto* dialog = static_cast<DlgStationWether*>(Details(wx));
    // Lets the dialog finish its layout before its size is taken.
    QCoreApplication::processEvents();
    // A dialog opened before any folding starts expanded.
    ASSERT_TRUE(dialog->IsExpanded());
    EXPECT_EQ(dialog->ExpandButton()->text(), QStringLiteral("<<Less"));
    const QSize full = dialog->size();
    EXPECT_TRUE(dialog->LatitudeField()->isVisible());
    // The latitude field's top, in dialog coordinates: folding cuts the dialog down to about this
    // height.
    const int latitudeTop = dialog->LatitudeField()->mapTo(dialog, QPoint(0, 0)).y();

    dialog->ExpandButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->ExpandButton()->text(), QStringLiteral("More>>"));
    EXPECT_FALSE(dialog->LatitudeField()->isVisible());
    // Folding keeps the width.
    EXPECT_EQ(dialog->width(), full.width());
    // Down to about the top of the latitude field.
    EXPECT_NEAR(dialog->height(), latitudeTop, 12);
    // The choice reaches the profile at once, 0 for folded.
    EXPECT_EQ(f.profile.ReadInt("WEATHERDLG", "EXPAND", -1), 0);

    // The next dialog opens folded.
    auto* next = static_cast<DlgStationWether*>(Details(wx));
    EXPECT_FALSE(next->IsExpanded());
    EXPECT_EQ(next->ExpandButton()->text(), QStringLiteral("More>>"));

    // Unfolding restores exactly the earlier size and writes 1.
    dialog->ExpandButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->size(), full);
    EXPECT_EQ(f.profile.ReadInt("WEATHERDLG", "EXPAND", -1), 1);
}

}  // namespace
}  // namespace vuzeve
