/*
 * Sets up a map view for UI tests. MapFixture writes a sea-coloured picture and its calibration
 * file into a temporary folder, shows the document's frame at 800 x 600, loads that map into the
 * frame's first map view and flushes pending events. Tests then create stations in the document's
 * database and announce them to the view with OnStationUpdated. Render paints the viewport into an
 * image that Marked scans for non-sea pixels, and Mouse sends synthetic mouse events straight to
 * the viewport. PaintRecorder, installed on the viewport, adds up the regions of its paint events
 * so tests can tell what was repainted.
 */
#pragma once

// A map view in a document's frame offscreen, on a small calibrated map in a temporary
// folder, with stations placed at known pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <fstream>
#include <string>

#include "aprs/station.h"
#include "aprs/stationdatabase.h"
#include "documentfixture.h"
#include "map/vuzeveview.h"

namespace vuzeve::test {

// The fill colour of every written map; Marked counts any other colour as drawn content.
inline const QColor kSea(20, 60, 140);

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Writes a plain picture of `size` pixels with its calibration file: 10 pixels per degree
// from 50°N 0°E (top-left) for the small map, so 45°N 10°E is pixel (100, 50).
inline QString WriteMap(const TempDir& dir, const std::string& name, QSize size,
                        const std::string& corner1, const std::string& corner2) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kSea);
    const QString picture = Q(dir.File(name + ".bmp"));
    EXPECT_TRUE(image.save(picture));
    // Keeps the part after the last '/', so "Maps/wide" gives "wide"; with no '/' find_last_of
    // returns npos, npos + 1 wraps to 0, and the whole name is kept.
    const std::string title = name.substr(name.find_last_of('/') + 1);
    // The calibration file sits beside the picture under the same base name: first corner, second
    // corner, then the title, each line ended by CR LF.
    std::ofstream(dir.File(name + ".inf")) << corner1 << "\r\n"
                                           << corner2 << "\r\n"
                                           << title << "\r\n";
    return picture;
}

// Records what the view's viewport repaints.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Unites every paint region instead of keeping the last one, so several paints between
            // two checks add up; tests reset painted and paints by hand.
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        // The base filter returns false, so the paint event still reaches the widget after being
        // recorded.
        return QObject::eventFilter(watched, event);
    }
    QRegion painted;
    int paints = 0;
};

struct MapFixture {
    explicit MapFixture(QSize picture = {200, 100}) {
        // Corners 50N 0E and 40N 20E over the default 200 x 100 pixels give 10 pixels per degree,
        // so 45N 10E lands at (100, 50); a 2000 x 1000 picture gives 100 pixels per degree.
        map = WriteMap(maps, "test", picture, "50.00.00N,000.00.00E", "40.00.00N,020.00.00E");
        f.frame.resize(800, 600);
        f.frame.show();
        view = &f.frame.FirstMapView();
        EXPECT_TRUE(view->LoadMap(map));
        // Lets the shown frame and the loaded map settle before tests render or send events.
        QApplication::processEvents();
    }

    StationDatabase& Stations() { return f.doc.GetStations(); }

    int AddStation(const char* call, double latitude, double longitude, int type = kFixed,
                   char table = '/', char code = '-') {
        Station* station = Stations().Create(call);
        station->latitude = latitude;
        station->longitude = longitude;
        station->type = type;
        station->symbolTable = table;
        station->symbolCode = code;
        // The station's fields are set in place, so the view learns of it only through this call;
        // tests make the same call after later edits.
        view->OnStationUpdated(station->Id(), 1);
        return station->Id();
    }

    QImage Render() {
        // The image has the viewport's size, so its pixels are viewport coordinates, which match
        // map pixels only while the view is scrolled to 0.
        QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        view->viewport()->render(&image);
        return image;
    }

    // Content pixels that differ from the sea in a rectangle (at scroll 0).
    static int Marked(const QImage& image, const QRect& rect) {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                // Points outside the image are skipped, so a rectangle reaching past an edge
                // counts only what lies on the image, and an empty rectangle counts 0.
                if (image.rect().contains(x, y) && QColor(image.pixel(x, y)) != kSea) {
                    ++count;
                }
            }
        }
        return count;
    }
    // A 16 x 16 square centred on the point, the icon area the tests check.
    static QRect IconSquare(QPoint at) { return QRect(at.x() - 8, at.y() - 8, 16, 16); }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        const QPointF local(at);
        const QPointF global(view->viewport()->mapToGlobal(at));
        // A move reports no causing button but the button as held, which makes it a drag; a press
        // or double-click has it as both; a release reports it as the cause with nothing held.
        QMouseEvent event(
            type, local, global, type == QEvent::MouseMove ? Qt::NoButton : button,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
            Qt::NoModifier);
        // Sent to the viewport directly and handled before this returns, without waiting for the
        // event loop.
        QApplication::sendEvent(view->viewport(), &event);
    }

    // Declared before f, so the folder exists before the document is built and is removed only
    // after the document and its view are destroyed.
    test::TempDir maps;
    DocumentFixture f;
    QString map;
    // Taken from f's frame in the constructor.
    CVuzeveView* view = nullptr;
};

}  // namespace vuzeve::test
