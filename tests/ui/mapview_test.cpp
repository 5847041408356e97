// The map view with real widgets offscreen: a small calibrated map in a temporary Maps folder,
// stations placed at known pixels, and the view's drawing, zoom, tools, tips, balloon and
// menus checked through the frame and the mouse.
#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <fstream>
#include <random>

#include "app/commandids.h"
#include "aprs/station.h"
#include "aprs/stationdatabase.h"
#include "aprs/trackfile.h"
#include "documentfixture.h"
#include "engine/monitortext.h"
#include "map/distancetext.h"
#include "map/tipwindow.h"
#include "map/vuzeveview.h"
#include "mapfixture.h"
#include "widgets/fontsetting.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;

using test::kSea;
using test::MapFixture;
using test::PaintRecorder;
using test::Q;
using test::WriteMap;

TEST(MapView, LoadingAMapTitlesTheTabAndFailuresSayCannotProcessFile) {
    MapFixture m;
    EXPECT_EQ(m.view->DisplayedSize(), QSize(200, 100));
    // The tab shows the loaded map's title, here "test".
    EXPECT_EQ(m.f.frame.TabText(4), QStringLiteral("test"));
    EXPECT_TRUE(m.f.frame.CommandAction(cmd::kZoomIn)->isEnabled());

    // No file was written under this name, so the load fails; the fixture collects the resulting
    // message in f.information.
    EXPECT_FALSE(m.view->LoadMap(Q(m.maps.File("missing.bmp"))));
    EXPECT_EQ(m.f.information, QStringList{QStringLiteral("Cannot Process File!")});
    // The picture shown so far stays, and with it its name.
    EXPECT_EQ(m.view->MapName(), m.map);
    EXPECT_EQ(m.view->DisplayedSize(), QSize(200, 100));
}

// What is saved for the next start is the map that is shown: a picture that cannot be decoded
// leaves the view's map and its name as they were.
TEST(MapView, AFailedLoadKeepsNameAndPictureTogether) {
    MapFixture m;
    const QString junk = Q(m.maps.File("junk.bmp"));
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Only the first two bytes match a bitmap header; the rest cannot be decoded as a picture.
        file.write("BM this is no picture");
    }
    EXPECT_FALSE(m.view->LoadMap(junk));
    EXPECT_EQ(m.view->MapName(), m.map);
    EXPECT_EQ(m.view->DisplayedSize(), QSize(200, 100));
    EXPECT_EQ(m.f.frame.TabText(4), QStringLiteral("test"));
    // Saving writes MAPVIEW0 under STATUS, and it must still name the good map, not the junk file.
    m.f.doc.SaveMapSelections();
    EXPECT_EQ(m.f.profile.ReadText("STATUS", "MAPVIEW0", "0"), m.map.toStdString());

    // A view that shows nothing yet keeps the name, to try it again at the next start.
    const int added = m.f.doc.AddMapView();
    m.f.doc.ActivateView(added);
    CVuzeveView* empty = m.f.doc.GetActiveMapView();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->LoadMap(junk));
    // Unlike the first view, this one keeps the failed name, since it had no map of its own to
    // keep.
    EXPECT_EQ(empty->MapName(), junk);
    EXPECT_FALSE(empty->Picture().HasPicture());
}

// A picture without calibration places no station: the previous map's calibration would put
// them in the wrong places.
TEST(MapView, PictureWithoutCalibrationShowsNoStations) {
    MapFixture m;
    const int id = m.AddStation("N0CALL", 45.0, 10.0);
    // On the calibrated map the station has a rectangle.
    ASSERT_TRUE(m.view->StationRect(id).has_value());
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(kSea);
    const QString plain = Q(m.maps.File("plain.bmp"));
    ASSERT_TRUE(image.save(plain));
    // No .inf file lies beside this picture.
    ASSERT_TRUE(m.view->LoadMap(plain));
    EXPECT_EQ(m.view->DisplayedSize(), QSize(300, 200));
    EXPECT_FALSE(m.view->StationRect(id).has_value());
    // Not one pixel of the whole picture differs from the sea, so no icon was drawn.
    EXPECT_EQ(MapFixture::Marked(m.Render(), QRect(0, 0, 300, 200)), 0);
    EXPECT_EQ(m.f.frame.TabText(4), QStringLiteral("plain"));
}

// Which stations are drawn, checked on the painted pixels.
TEST(MapView, DrawsTheIconsOfStationsOnTheMapOnly) {
    const struct {
        const char* name;
        double latitude;
        double longitude;
        int type;
        int filterCommand;  // 0: all stations
        int labelType;
        QPoint pixel;
        bool drawn;
    } cases[] = {
        {"Inside", 45.0, 10.0, kFixed, 0, 0, {100, 50}, true},
        {"OnTheTopRightCorner", 50.0, 20.0, kFixed, 0, 0, {200, 0}, true},
        {"OnTheBottomLeftCorner", 40.0, 0.0, kFixed, 0, 0, {0, 100}, true},
        {"FilteredOut", 45.0, 10.0, kFixed, cmd::kStationsObjects, 0, {100, 50}, false},
        {"ObjectsFilterShowsObjects",
         45.0,
         10.0,
         kObject,
         cmd::kStationsObjects,
         0,
         {100, 50},
         true},
        {"OffTheMap", 51.0, 10.0, kFixed, 0, 0, {100, -10}, false},
        {"IconOnly", 45.0, 10.0, kFixed, 0, 2, {100, 50}, true},
    };
    // Each case gets a fresh fixture so its profile setting and filter command do not carry over
    // to the next.
    for (const auto& c : cases) {
        MapFixture m;
        m.f.profile.WriteInt("SETTINGS", "LABELTYPE", c.labelType);
        if (c.filterCommand != 0) {
            // The filter is switched on before the station is added, so the station arrives
            // already filtered.
            m.f.frame.RunCommand(c.filterCommand);
        }
        const int id = m.AddStation("N0CALL", c.latitude, c.longitude, c.type);
        const QImage image = m.Render();
        // The part of the icon square that lies on the picture.
        const QRect icon = MapFixture::IconSquare(c.pixel).intersected(QRect(0, 0, 200, 100));
        if (c.drawn) {
            // More than 10 non-sea pixels counts as a drawn icon; on the corner cases only a
            // quarter of the square lies on the picture, e.g. (200, 0) leaves x 192 to 199 and y 0
            // to 7, 64 pixels.
            EXPECT_GT(MapFixture::Marked(image, icon), 10) << c.name;
            EXPECT_TRUE(m.view->StationRect(id).has_value()) << c.name;
        } else {
            // For OffTheMap the clipped square is empty, so the count is 0 anyway; the missing
            // rectangle is what shows the station was left out.
            EXPECT_EQ(MapFixture::Marked(image, icon), 0) << c.name;
            EXPECT_FALSE(m.view->StationRect(id).has_value()) << c.name;
        }
        // No case may raise an information message.
        EXPECT_TRUE(m.f.information.isEmpty()) << c.name;
    }
}

TEST(MapView, LabelOrientationPlacesTheNameOrLeavesItOut) {
    const struct {
        const char* name;
        int labelType;
        bool labelAbove;   // a label box right of the icon, above it
        bool labelBeside;  // right of the icon, level with it
    } cases[] = {
        {"AboveRight", 0, true, false},
        {"BesideRight", 1, false, true},
        {"IconOnly", 2, false, false},
    };
    for (const auto& c : cases) {
        MapFixture m;
        m.f.profile.WriteInt("SETTINGS", "LABELTYPE", c.labelType);
        // PHG, course and track are all left out when only the icon is drawn.
        const int id = m.AddStation("N0CALL-12", 45.0, 10.0, kMobile, '/', '>');
        Station* station = m.Stations().FindById(id);
        station->speed = 30;
        station->course = 90;
        station->phg.range = 300;
        station->showCoverage = 1;
        station->showTrack = 1;
        m.view->OnStationUpdated(id, 1);
        const QImage image = m.Render();
        // The label background the checks look for: finding this grey in a region means a label
        // box lies there.
        const QColor back(0xC0, 0xC0, 0xC0);
        const auto hasBack = [&](const QRect& rect) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    if (QColor(image.pixel(x, y)) == back) {
                        return true;
                    }
                }
            }
            return false;
        };
        // The station is at (100, 50): the first region spans y 30 to 39, 11 to 20 pixels above
        // its centre; the second spans y 44 to 53 around its centre row, starting 4 pixels past
        // the icon's right edge at 108.
        EXPECT_EQ(hasBack(QRect(110, 30, 30, 10)), c.labelAbove) << c.name;
        EXPECT_EQ(hasBack(QRect(112, 44, 30, 10)), c.labelBeside) << c.name;
        const QRect rect = *m.view->StationRect(id);
        if (c.labelType == 2) {
            // Icon only: the rectangle is exactly the icon square around (100, 50), built from two
            // corners, so 17 pixels wide and high as QRect counts.
            EXPECT_EQ(rect, QRect(QPoint(92, 42), QPoint(108, 58))) << c.name;
            // No course line to the east, no circle west of the icon.
            EXPECT_EQ(MapFixture::Marked(image, QRect(109, 50, 10, 1)), 0) << c.name;
            EXPECT_EQ(MapFixture::Marked(image, QRect(40, 40, 40, 20)), 0) << c.name;
        } else {
            // With a name the rectangle keeps the icon's left and bottom edges but reaches past x
            // 120 to take in the label.
            EXPECT_EQ(rect.left(), 92) << c.name;
            EXPECT_EQ(rect.bottom(), 58) << c.name;
            EXPECT_GT(rect.right(), 120) << c.name;
        }
    }
}

TEST(MapView, LabelColoursAndFontComeFromTheSettings) {
    MapFixture m;
    const int id = m.AddStation("N0CALL", 45.0, 10.0);
    m.Render();
    // Height with the default font and no border, to compare against after the settings change.
    const int plainHeight = m.view->StationRect(id)->height();
    // Colours are stored as 0x00BBGGRR.
    m.f.profile.WriteInt("SETTINGS", "LABELBACKCOLOR", 0x0000FF);
    m.f.profile.WriteInt("SETTINGS", "TEXTBORDER", 1);
    QFont big = m.view->font();
    big.setPixelSize(30);
    WriteFontSetting(m.f.profile, "SETTINGS", "TEXTFONT", big);
    const QImage image = m.Render();
    const QRect rect = *m.view->StationRect(id);
    // A 30-pixel font must make the box at least 10 pixels taller than the plain one.
    EXPECT_GE(rect.height(), plainHeight + 10);
    // Inside the label box, clear of the text: the back colour.
    EXPECT_EQ(QColor(image.pixel(rect.right() - 2, rect.top() + 2)), QColor(255, 0, 0));
}

TEST(MapView, CoverageCircleMovesTowardItsDirectivity) {
    // The radius scales the range by picture pixels per mile of the map's diagonal; the
    // black line from the station ends at the middle of the circle's left edge.
    const struct {
        const char* name;
        int directivity;
        int lineEndsLeftOf;  // pixels left of the station
    } cases[] = {{"Omnidirectional", 0, 0}, {"East", 90, 1}};
    // Line lengths of both cases, measured from the station's centre.
    int lengths[2] = {};
    for (size_t i = 0; i < std::size(cases); ++i) {
        MapFixture m;
        const int id = m.AddStation("N0CALL", 45.0, 10.0);
        Station* station = m.Stations().FindById(id);
        station->phg.range = 250;
        station->phg.power = 10;
        station->phg.directivity = cases[i].directivity;
        m.view->OnCommand(cmd::kDrawCoverage);  // "PHGRANGEDRAW": every circle
        m.view->OnStationUpdated(id, 1);
        const QImage image = m.Render();
        int length = 0;
        // Walks left from x 92, the icon's left edge, along the station's row while pixels stay
        // black, stopping after 100.
        while (length < 100 && QColor(image.pixel(92 - length, 50)) == Qt::black) {
            ++length;
        }
        // Adds the 8 pixels from the icon's edge to its centre, so the length is measured from the
        // station at x 100.
        lengths[i] = length + 8;
        EXPECT_GT(length, 5) << cases[i].name;
    }
    // Shifted right by a third of the radius: the line is a third as long.
    EXPECT_NEAR(lengths[1], lengths[0] * 2 / 3, 2);
}

// Repainting a part of the view draws the same pixels there as painting it all: no station
// reaching into the part is missed, at any zoom.
TEST(MapView, PartialRepaintsMatchAFullOne) {
    // At 100 pixels per degree the 600 stations spread over the whole map: latitudes 40 to just
    // under 50, longitudes 0 to just under 20.
    MapFixture m(QSize(2000, 1000));
    // A fixed seed gives the same stations and the same exposed parts on every run.
    std::mt19937 random(11);
    for (int i = 0; i < 600; ++i) {
        const std::string call = "P" + std::to_string(i) + (i % 2 ? "-7" : "XYZ");
        const int id = m.AddStation(call.c_str(), 40.0 + (random() % 10000) / 1000.0,
                                    (random() % 20000) / 1000.0, i % 6, '/', '>');
        // Every third station moves, so some are drawn with their course.
        m.Stations().FindById(id)->speed = i % 3 == 0 ? 10 : 0;
        m.view->OnStationUpdated(id, 1);
    }
    // Paints only the exposed rectangle into an image the size of the whole displayed map, so a
    // partial and a full paint can be compared pixel for pixel.
    const auto render = [&](const QRect& exposed) {
        const QSize size = m.view->DisplayedSize();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // Starts transparent, so a pixel left unpainted cannot match a painted one by chance.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The clip keeps drawing inside the exposed part even where a station reaching into it is
        // drawn whole.
        painter.setClipRect(exposed);
        m.view->RenderContent(painter, exposed);
        return image;
    };
    const struct {
        const char* name;
        int zoomIn;
        int zoomOut;
    } zooms[] = {{"Natural", 0, 0}, {"Enlarged", 5, 0}, {"TenPercent", 0, 9}};
    for (const auto& zoom : zooms) {
        // Back to 100 percent first, so each zoom counts its steps from there.
        m.f.frame.RunCommand(cmd::kOriginalSize);
        for (int i = 0; i < zoom.zoomIn; ++i) {
            m.f.frame.RunCommand(cmd::kZoomIn);
        }
        for (int i = 0; i < zoom.zoomOut; ++i) {
            m.f.frame.RunCommand(cmd::kZoomOut);
        }
        const QSize size = m.view->DisplayedSize();
        const QImage full = render(QRect(QPoint(0, 0), size));
        for (int part = 0; part < 12; ++part) {
            // A random origin on the displayed map and a size of 1 to 120 by 1 to 60, so a part
            // may run past the right or bottom edge.
            const QRect exposed(static_cast<int>(random() % size.width()),
                                static_cast<int>(random() % size.height()),
                                1 + static_cast<int>(random() % 120),
                                1 + static_cast<int>(random() % 60));
            const QImage partial = render(exposed);
            // Only the part of the exposed rectangle that lies on the image is compared.
            const QRect inside = exposed.intersected(full.rect());
            bool same = true;
            // The loops stop at the first pixel that differs.
            for (int y = inside.top(); y <= inside.bottom() && same; ++y) {
                for (int x = inside.left(); x <= inside.right() && same; ++x) {
                    same = full.pixel(x, y) == partial.pixel(x, y);
                }
            }
            EXPECT_TRUE(same) << zoom.name << " part " << exposed.x() << "," << exposed.y() << " "
                              << exposed.width() << "x" << exposed.height();
        }
    }
}

TEST(MapView, ZoomCommandsGoThroughTheFrame) {
    MapFixture m;
    for (int i = 0; i < 5; ++i) {
        m.f.frame.RunCommand(cmd::kZoomIn);
    }
    // Five steps of ten points from 100 percent give 150 percent, 300 x 150.
    EXPECT_EQ(m.view->DisplayedSize(), QSize(300, 150));
    EXPECT_EQ(m.view->Picture().Zoom().HorizontalPercent(), 150);
    const int id = m.AddStation("N0CALL", 45.0, 10.0);
    // At 150 percent the map pixel (100, 50) is shown at (150, 75), and the icon reaches 8 pixels
    // below it.
    EXPECT_EQ(m.view->StationRect(id)->bottom(), 75 + 8);  // positions follow the zoom

    m.f.frame.RunCommand(cmd::kZoomOut);
    // One step out: 140 percent, 280 x 140.
    EXPECT_EQ(m.view->DisplayedSize(), QSize(280, 140));
    m.f.frame.RunCommand(cmd::kOriginalSize);
    EXPECT_EQ(m.view->DisplayedSize(), QSize(200, 100));

    m.view->resize(600, 500);
    // The viewport size without scroll bars, which Fit To Window fills.
    const QSize client = m.view->maximumViewportSize();
    m.f.frame.RunCommand(cmd::kFitToWindow);
    // The width decides: the client area is well under twice as wide as it is high, so half the
    // width fits in the height and no scroll bar is needed.
    EXPECT_EQ(m.view->DisplayedSize(), QSize(client.width(), client.width() / 2));
    EXPECT_FALSE(m.view->HasScrollBars());
}

TEST(MapView, PanToolFollowsTheMouseAndNeverScrollsNegative) {
    MapFixture m(QSize(2000, 1000));
    // The large map needs scroll bars, or panning would have nothing to move.
    ASSERT_TRUE(m.view->HasScrollBars());
    m.f.frame.RunCommand(cmd::kPanMode);
    EXPECT_EQ(m.view->viewport()->cursor().shape(), Qt::OpenHandCursor);

    // Dragging toward the bottom-right from the top-left corner would scroll negative.
    m.Mouse(QEvent::MouseButtonPress, {100, 100});
    // The mouse moved by (+50, +30), which would scroll by (-50, -30); both are clamped to 0.
    m.Mouse(QEvent::MouseMove, {150, 130});
    EXPECT_EQ(m.view->ScrollPosition(), QPoint(0, 0));
    // Back the other way: the map follows the mouse.
    m.Mouse(QEvent::MouseMove, {90, 110});
    // Each move scrolls by the step from the last mouse position, not from the press: (150, 130)
    // to (90, 110) is (-60, -20), so the scroll becomes (60, 20).
    EXPECT_EQ(m.view->ScrollPosition(), QPoint(60, 20));
    m.Mouse(QEvent::MouseMove, {-1000, 110});
    // A further step of (-1090, 0) adds 1090 to x: 60 + 1090 = 1150.
    EXPECT_EQ(m.view->ScrollPosition(), QPoint(1150, 20));
    m.Mouse(QEvent::MouseMove, {5000, 5000});
    // A huge step the other way clamps both back to 0.
    EXPECT_EQ(m.view->ScrollPosition(), QPoint(0, 0));
    m.Mouse(QEvent::MouseButtonRelease, {5000, 5000});
    m.Mouse(QEvent::MouseMove, {10, 10});  // no button: no pan
    EXPECT_EQ(m.view->ScrollPosition(), QPoint(0, 0));
}

TEST(MapView, DistanceToolShowsDistanceAndAzimuthTowardTheStart) {
    MapFixture m;
    PaintRecorder recorder(m.view->viewport());
    m.f.frame.RunCommand(cmd::kDistanceMode);
    m.Mouse(QEvent::MouseButtonPress, {100, 50});  // 45°N 10°E
    EXPECT_TRUE(m.view->DistanceTip().isVisible());
    m.Mouse(QEvent::MouseMove, {100, 0});  // 50°N 10°E, due north of the start
    const QString text = m.view->DistanceTip().Text();
    // The tip's text comes from the same formatter, given the current point and the press point.
    EXPECT_EQ(text, Q(FormatDistanceTip({50.0, 10.0}, {45.0, 10.0})));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Distance:55"))) << text.toStdString();
    // Azimuth 180: from the mouse point back toward the start, which lies due south of it.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\nAzimuth:180"))) << text.toStdString();
    // While the drag lasts, the band between the two points exists.
    ASSERT_TRUE(m.view->Distance().Band().has_value());
    // Off the picture the last position on it stays.
    m.Mouse(QEvent::MouseMove, {500, 300});
    EXPECT_EQ(m.view->DistanceTip().Text(), text);
    m.Mouse(QEvent::MouseButtonRelease, {500, 300});
    EXPECT_FALSE(m.view->DistanceTip().isVisible());
    // Lets the repaints from the drag finish before the counter is reset.
    QApplication::processEvents();

    // A click without a drag repaints nothing.
    recorder.paints = 0;
    m.Mouse(QEvent::MouseButtonPress, {20, 20});
    m.Mouse(QEvent::MouseButtonRelease, {20, 20});
    QApplication::processEvents();
    EXPECT_EQ(recorder.paints, 0);
}

TEST(MapView, EagleEyeMagnifiesUnderTheMouse) {
    MapFixture m;
    m.AddStation("N0CALL", 45.0, 10.0, kFixed, '/', '+');  // a red cross at (100, 50)
    m.f.frame.RunCommand(cmd::kEagleEye);
    const QImage before = m.Render();
    // (100, 52), two pixels below the station, lies on the cross, so the lens check below has
    // content to compare.
    ASSERT_NE(QColor(before.pixel(100, 52)), kSea);
    const QPoint centre(110, 50);
    m.Mouse(QEvent::MouseButtonPress, centre);
    const QImage lens = m.Render();
    // Each pixel within 20 of the centre shows as a 3 x 3 block, three times as far out.
    for (const QPoint pixel : {QPoint(100, 52), QPoint(104, 55), QPoint(96, 45), QPoint(93, 48)}) {
        // Adding (1, 1) picks the middle of the 3 x 3 block: (100, 52) is (-10, +2) from the
        // centre (110, 50), tripled (-30, +6), so it shows at (80, 56) + (1, 1) = (81, 57).
        const QPoint shown = centre + 3 * (pixel - centre) + QPoint(1, 1);
        EXPECT_EQ(lens.pixel(shown), before.pixel(pixel)) << pixel.x() << "," << pixel.y();
    }
    EXPECT_EQ(QColor(lens.pixel(centre.x(), centre.y() - 30)), Qt::black);  // a cross hair
    // 100 pixels right of the centre is outside the lens, so the picture there is unchanged.
    EXPECT_EQ(lens.pixel(centre.x() + 100, centre.y()), before.pixel(centre.x() + 100, centre.y()));
    m.Mouse(QEvent::MouseButtonRelease, centre);
    // After the release the lens is gone and the whole render matches the one before.
    EXPECT_EQ(m.Render(), before);
}

TEST(MapView, StationUpdateRepaintsOnlyItsOldAndNewArea) {
    MapFixture m;
    const int id = m.AddStation("N0CALL", 45.0, 10.0);
    // 42N 2E is pixel (20, 80).
    const int far = m.AddStation("FAR", 42.0, 2.0);
    PaintRecorder recorder(m.view->viewport());
    // The second station came within the repaint interval of the first: it is painted when
    // the interval is over.
    QTest::qWait(3 * CVuzeveView::kRepaintMs);
    EXPECT_TRUE(recorder.painted.contains(*m.view->StationRect(far)));
    recorder.painted = QRegion();

    // After a quiet spell a change is painted at once.
    Station* station = m.Stations().FindById(id);
    const QRect before = *m.view->StationRect(id);
    station->SetPosition(44.0, 12.0);  // to (120, 60)
    m.view->OnStationUpdated(id, 1);
    const QRect after = *m.view->StationRect(id);
    // The change is painted as soon as pending events run, without a wait.
    QApplication::processEvents();

    EXPECT_TRUE(recorder.painted.contains(before)) << "old place not repainted";
    EXPECT_TRUE(recorder.painted.contains(after)) << "new place not repainted";
    // Everything painted lies within the union of the old and new rectangles: nothing else was
    // repainted.
    EXPECT_TRUE(QRegion(before.united(after)).contains(recorder.painted.boundingRect()));
    EXPECT_FALSE(recorder.painted.contains(QPoint(20, 80)));  // where "FAR" is

    // Changes within the interval wait for it, and are then painted together.
    recorder.painted = QRegion();
    station->SetPosition(45.0, 10.0);  // back to (100, 50)
    m.view->OnStationUpdated(id, 1);
    QApplication::processEvents();
    // This change came within the interval after the last one, so nothing is painted yet.
    EXPECT_FALSE(recorder.painted.contains(*m.view->StationRect(id)));
    QTest::qWait(3 * CVuzeveView::kRepaintMs);
    // Here after, the position of the previous change, is this change's old place.
    EXPECT_TRUE(recorder.painted.contains(after)) << "old place not repainted";
    EXPECT_TRUE(recorder.painted.contains(*m.view->StationRect(id))) << "new place";
}

TEST(MapView, RemovedAndClearedStationsAreForgotten) {
    MapFixture m;
    const int id = m.AddStation("N0CALL", 45.0, 10.0);
    m.AddStation("OTHER", 42.0, 3.0);
    // Only N0CALL's icon covers (100, 50).
    ASSERT_EQ(m.view->StationsAt({100, 50}), std::vector<int32_t>{id});
    // Removing the station from the database is enough: both the hit test and the drawing forget
    // it.
    m.Stations().Remove(m.Stations().FindById(id));
    EXPECT_TRUE(m.view->StationsAt({100, 50}).empty());
    EXPECT_EQ(MapFixture::Marked(m.Render(), MapFixture::IconSquare({100, 50})), 0);
    m.Stations().Clear();
    // OTHER at 42N 3E sits at pixel (30, 80).
    EXPECT_TRUE(m.view->StationsAt({30, 80}).empty());
    // After Clear the layer indexes no station at all.
    EXPECT_EQ(m.view->Layer().IndexedCount(), 0u);
}

// What a replaced menu runner saw: the menu's object name and, for each action that is not a
// separator, its command id from data() and whether it was enabled.
struct MenuRun {
    QString menu;
    std::vector<std::pair<int, bool>> actions;  // id, enabled
};

TEST(MapView, OverlappingStationsAskWhichOneBeforeTheStationMenu) {
    MapFixture m;
    const int first = m.AddStation("AA1AAA", 45.0, 10.0);
    // Both stations sit on the same pixel, (100, 50).
    const int second = m.AddStation("BB2BBB", 45.0, 10.0, kMobile, '/', '>');
    std::vector<int32_t> offered;
    int answer = second;
    // The chooser receives every id under the point and returns the pick; the test changes answer
    // to steer it.
    m.view->SetStationChooser([&](const std::vector<int32_t>& ids) {
        offered = ids;
        return answer;
    });
    std::vector<MenuRun> menus;
    // Records the menu instead of executing it, so the test never blocks on a popup.
    m.view->SetMenuRunner([&](QMenu& menu, const QPoint&) {
        MenuRun run{menu.objectName(), {}};
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator()) {
                run.actions.emplace_back(action->data().toInt(), action->isEnabled());
            }
        }
        menus.push_back(run);
    });
    const auto rightClick = [&](QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, m.view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(m.view->viewport(), &event);
    };

    rightClick({100, 50});
    // Both stations are offered, in the order they were created.
    EXPECT_EQ(offered, (std::vector<int32_t>{first, second}));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].menu, QStringLiteral("stationMenu"));
    // The chosen station becomes the selection.
    EXPECT_EQ(m.view->SelectedStation(), second);
    // "Track" for the mobile station; no coverage without a PHG range.
    const auto enabled = [&](int id) {
        for (const auto& [action, on] : menus.back().actions) {
            if (action == id) {
                return on;
            }
        }
        ADD_FAILURE() << "no action " << id;
        return false;
    };
    EXPECT_TRUE(enabled(cmd::kStationTrack));
    EXPECT_FALSE(enabled(cmd::kStationCoverage));
    EXPECT_TRUE(enabled(cmd::kSendMessage));

    answer = 0;  // "Cancel": no menu
    rightClick({100, 50});
    // No second menu was recorded.
    EXPECT_EQ(menus.size(), 1u);

    rightClick({10, 90});  // nothing there: the view menu
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1].menu, QStringLiteral("viewMenu"));

    // Double-click opens the details of the station drawn on top.
    int details = 0;
    m.view->SetDetailsOpener([&](int id) { details = id; });
    m.Mouse(QEvent::MouseButtonDblClick, {100, 50});
    // The second station, added last, is the one drawn on top here.
    EXPECT_EQ(details, second);
    details = 0;
    m.Mouse(QEvent::MouseButtonDblClick, {10, 90});
    // A double-click where no station lies opens nothing.
    EXPECT_EQ(details, 0);
}

TEST(MapView, StationCommandsActOnTheSelectedStation) {
    MapFixture m;
    const int fixed = m.AddStation("AA1AAA", 45.0, 10.0);
    // 42N 5E is pixel (50, 80).
    const int mobile = m.AddStation("BB2BBB", 42.0, 5.0, kMobile, '/', '>');
    // A runner that does nothing, so a right-click only selects.
    m.view->SetMenuRunner([](QMenu&, const QPoint&) {});
    const auto select = [&](QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, m.view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(m.view->viewport(), &event);
    };
    select({100, 50});
    ASSERT_EQ(m.view->SelectedStation(), fixed);
    EXPECT_FALSE(m.view->IsCommandEnabled(cmd::kStationTrack));  // fixed stations have no track
    select({50, 80});
    ASSERT_EQ(m.view->SelectedStation(), mobile);
    // Track switches showTrack on for the selected station.
    m.view->OnCommand(cmd::kStationTrack);
    EXPECT_EQ(m.Stations().FindById(mobile)->showTrack, 1);
    EXPECT_TRUE(m.view->IsCommandChecked(cmd::kStationTrack));

    // Deleting removes the station from the database and clears the selection, leaving only
    // AA1AAA.
    m.view->OnCommand(cmd::kStationDelete);
    EXPECT_EQ(m.Stations().FindById(mobile), nullptr);
    EXPECT_EQ(m.view->SelectedStation(), 0);
    EXPECT_EQ(m.Stations().Count(), 1u);
}

TEST(MapView, TrackFromTheStationsTrackFileWhenSwitchedOn) {
    MapFixture m;
    const int id = m.AddStation("TRK-1", 45.0, 10.0, kMobile, '/', '>');
    // Two points off the map first: the line starts at the first point on it, which lies on
    // the map's left edge (pixel x 0).
    const auto file = TrackFilePath(m.Stations().DataFolder(), "TRK-1");
    for (const auto& [latitude, longitude] :
         {std::pair{60.0, 10.0}, {30.0, 10.0}, {44.0, 0.0}, {44.0, 5.0}, {44.0, 15.0}}) {
        TrackPoint point;
        point.latitude = latitude;
        point.longitude = longitude;
        // Every point must be written before the track is switched on.
        ASSERT_TRUE(AppendTrackPoint(file, point, false).has_value());
    }
    // Before Track is on, nothing is drawn where the line will run.
    EXPECT_EQ(QColor(m.Render().pixel(75, 60)), kSea);
    m.view->SetMenuRunner([](QMenu&, const QPoint&) {});
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 50),
                            m.view->viewport()->mapToGlobal(QPoint(100, 50)));
    QApplication::sendEvent(m.view->viewport(), &event);
    ASSERT_EQ(m.view->SelectedStation(), id);
    m.view->OnCommand(cmd::kStationTrack);
    const QImage image = m.Render();
    EXPECT_EQ(QColor(image.pixel(25, 60)), Qt::white);  // the line from (0, 60) to (50, 60)
    EXPECT_EQ(QColor(image.pixel(75, 60)), Qt::white);  // the line from (50, 60) to (150, 60)
    EXPECT_EQ(QColor(image.pixel(50, 55)), Qt::black);  // the dot around (50, 60)
    EXPECT_EQ(QColor(image.pixel(75, 30)), kSea);       // nothing toward the points off the map
}

TEST(MapView, ToolTipIsTheStationSummaryWithTheNameAsTitle) {
    MapFixture m;
    // A monitored frame in the engine's text format creates N0CALL-9 at 45N 10E, pixel (100, 50).
    m.f.doc.OnMonitoredFrame(FormatEngineMonitorText(0, "N0CALL-9", "APRS", "WIDE1-1",
                                                     "!4500.00N/01000.00E>Driving", 12, 0, 0),
                             0, 1);
    const int id = m.Stations().FindByCall("N0CALL-9")->Id();
    const auto tip = m.view->TipFor(id);
    ASSERT_TRUE(tip.has_value());
    QString call;
    // The tip's text is the document's own description of the station.
    EXPECT_EQ(tip->text, m.f.doc.DescribeStation(id, &call));
    EXPECT_EQ(tip->title, QStringLiteral("N0CALL-9"));

    const QPoint at(100, 50);
    // A tooltip request over the station's icon.
    QHelpEvent event(QEvent::ToolTip, at, m.view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(m.view->viewport(), &event);
    // The tooltip shows the title in bold, then a line break, then the summary.
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("<b>N0CALL-9</b><br/>")));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Driving")));
    // Hidden so the tooltip does not carry into later tests.
    QToolTip::hideText();
}

TEST(MapView, FirstTimeBalloonOnlyForNewStationsHeardOnTheRadio) {
    const struct {
        const char* name;
        // The source passed to OnMonitoredFrame; the case names give 0 as the radio and 1 as the
        // internet.
        int source;
        bool again;  // the station is heard a second time
        int setting;
        const char* position;
        bool shown;
    } cases[] = {
        {"NewFromTheRadio", 0, false, 1, "4500.00N/01000.00E", true},
        {"FromTheInternet", 1, false, 1, "4500.00N/01000.00E", false},
        {"HeardAgain", 0, true, 1, "4500.00N/01000.00E", false},
        {"SwitchedOff", 0, false, 0, "4500.00N/01000.00E", false},
        {"OffTheMap", 0, false, 1, "3000.00N/01000.00E", false},
    };
    for (const auto& c : cases) {
        MapFixture m;
        m.f.profile.WriteInt("SETTINGS", "FIRSTTIMEBALLOON", c.setting);
        // Makes the frame the active window, and waits for that, before any station arrives.
        QApplication::setActiveWindow(&m.f.frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m.f.frame)) << c.name;
        const std::string frame = FormatEngineMonitorText(
            0, "N0CALL-9", "APRS", "WIDE1-1", std::string("!") + c.position + ">Hello", 12, 0, 0);
        if (c.again) {
            // The first hearing may show a balloon; hiding it leaves the second hearing to decide.
            m.f.doc.OnMonitoredFrame(frame, 0, c.source);
            m.view->HideBalloon();
        }
        m.f.doc.OnMonitoredFrame(frame, 0, c.source);
        EXPECT_EQ(m.view->IsBalloonShown(), c.shown) << c.name;
        if (!c.shown) {
            continue;
        }
        // The balloon stays with its station while others arrive.
        const int id = m.Stations().FindByCall("N0CALL-9")->Id();
        // OTHER comes from source 1 and lies off the map, so it brings no balloon of its own.
        m.f.doc.OnMonitoredFrame(FormatEngineMonitorText(0, "OTHER", "APRS", "WIDE1-1",
                                                         "!3000.00N/01000.00E>Later", 12, 0, 1),
                                 0, 1);
        EXPECT_EQ(m.view->BalloonStation(), id) << c.name;
        EXPECT_EQ(m.view->Balloon().Title(), QStringLiteral("N0CALL-9")) << c.name;
        EXPECT_TRUE(m.view->Balloon().Text().contains(QStringLiteral("Hello"))) << c.name;
        // A left click closes it.
        m.Mouse(QEvent::MouseButtonPress, {10, 10});
        EXPECT_FALSE(m.view->IsBalloonShown()) << c.name;
        m.Mouse(QEvent::MouseButtonRelease, {10, 10});
    }
}

TEST(MapView, FirstTimeBalloonsComeAtMostOncePerHalfMinute) {
    MapFixture m;
    QApplication::setActiveWindow(&m.f.frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.f.frame));
    // New stations heard on the radio, each at its time on the document's clock.
    const struct {
        int64_t atMs;
        const char* call;
        const char* position;
        bool shown;
    } steps[] = {
        {0, "OFFMAP", "3000.00N/01000.00E", false},  // no balloon: the pause does not start
        {1000, "FIRST", "4500.00N/01000.00E", true},
        {3000, "SECOND", "4510.00N/01010.00E", false},
        {30999, "THIRD", "4520.00N/01020.00E", false},
        {31000, "FOURTH", "4530.00N/01030.00E", true},
        {45000, "FIFTH", "4540.00N/01040.00E", false},
        {61000, "SIXTH", "4550.00N/01050.00E", true},
    };
    int64_t now = 0;
    for (const auto& step : steps) {
        // Moves the document's clock forward to this step's time.
        m.f.clock.AdvanceMilliseconds(step.atMs - now);
        now = step.atMs;
        // Hiding first means a shown balloon can only come from this step's station.
        m.view->HideBalloon();
        m.f.doc.OnMonitoredFrame(
            FormatEngineMonitorText(0, step.call, "APRS", "WIDE1-1",
                                    std::string("!") + step.position + ">New", 12, 0, 0),
            0, 0);
        // FIRST at 1000 starts the pause; THIRD at 30999 is 29999 ms later and gets none, FOURTH
        // at 31000 is exactly 30000 later and gets one; FIFTH is only 14000 after FOURTH, SIXTH
        // 30000 after it.
        EXPECT_EQ(m.view->IsBalloonShown(), step.shown) << step.call;
        if (step.shown) {
            EXPECT_EQ(m.view->BalloonStation(), m.Stations().FindByCall(step.call)->Id())
                << step.call;
        }
    }
}

TEST(MapView, StatusBarShowsThePositionUnderTheMouseAndTheDistanceToTheOwnStation) {
    MapFixture m;
    // The own station at the default 40°35.90'N 22°58.20'E is off this map.
    m.Mouse(QEvent::MouseMove, {100, 50});
    // Latin-1 0xB0 is the degree sign; the literal is split so the hex escape ends before the
    // following digit.
    EXPECT_EQ(m.f.frame.PositionPaneText(), QString::fromLatin1("45\xB0"
                                                                "0.00'N , 010\xB0"
                                                                "0.00'E "));
    EXPECT_TRUE(m.f.frame.DistancePaneText().startsWith(QStringLiteral("Distance:")));
    // The picture's pixels run 0 to 199, so x 201 lies beyond it.
    m.Mouse(QEvent::MouseMove, {201, 50});
    EXPECT_EQ(m.f.frame.PositionPaneText(), QStringLiteral("Out of Range!"));
    EXPECT_TRUE(m.f.frame.DistancePaneText().isEmpty());
}

TEST(MapView, FindBestMapOpensTheMostDetailedMapInANewView) {
    MapFixture m;
    // A separate home folder with a Maps subfolder, made the current directory for the search
    // below.
    test::TempDir home;
    ASSERT_TRUE(QDir().mkpath(Q(home.File("Maps"))));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Q(home.Path())));
    // Both maps contain 45N 10E; detail spans 2 by 2 degrees on the same 100 x 50 pixels on which
    // wide spans 30 by 40, so detail is the finer one.
    WriteMap(home, "Maps/wide", {100, 50}, "60.00.00N,000.00.00E", "30.00.00N,040.00.00E");
    WriteMap(home, "Maps/detail", {100, 50}, "46.00.00N,009.00.00E", "44.00.00N,011.00.00E");
    const int id = m.AddStation("N0CALL", 45.0, 10.0);
    // The runner triggers Find Best Map from the station menu instead of showing it.
    m.view->SetMenuRunner([&](QMenu& menu, const QPoint&) {
        for (QAction* action : menu.actions()) {
            if (action->data().toInt() == cmd::kFindBestMap) {
                action->trigger();
            }
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 50),
                            m.view->viewport()->mapToGlobal(QPoint(100, 50)));
    QApplication::sendEvent(m.view->viewport(), &event);
    auto* best = m.f.doc.GetActiveMapView();
    ASSERT_NE(best, nullptr);
    // The best map opens in a new view, not the one clicked.
    EXPECT_NE(best, m.view);
    EXPECT_TRUE(best->MapName().endsWith(QStringLiteral("detail.bmp")));
    EXPECT_EQ(m.f.frame.TabText(m.f.doc.IndexOfView(best)), QStringLiteral("detail"));
    EXPECT_TRUE(best->StationRect(id).has_value());
    QDir::setCurrent(previous);
}

TEST(MapView, PrintsThePictureWithItsStations) {
    MapFixture m;
    m.AddStation("N0CALL", 45.0, 10.0);
    test::TempDir out;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Q(out.File("map.pdf")));
    m.view->PrintTo(printer);
    // A file of some size shows that the printout was written.
    EXPECT_GT(QFile(Q(out.File("map.pdf"))).size(), 1000);
}

}  // namespace
}  // namespace vuzeve
