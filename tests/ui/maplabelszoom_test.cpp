// The map view's names and zoom: names laid out without overlaps, left out for lack of room
// and back when zooming in; zoom steps that keep the place in view.
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "mapfixture.h"

namespace vuzeve {
namespace {

using test::MapFixture;

// Checks the names of a map: no two overlap, none lies on another station's icon (the box
// above right reaches only into the corner of its own, where another icon may lie too).
void ExpectNamesClear(CVuzeveView& view, const std::vector<int>& ids, const std::string& when) {
    const auto boxes = view.Layer().LabelBoxes();
    const QSize shown = view.DisplayedSize();
    std::vector<std::pair<int, QRect>> icons;
    for (const int id : ids) {
        if (const auto at = view.Layer().StationPosition(id, shown)) {
            icons.emplace_back(id, QRect(at->x() - 8, at->y() - 8, 16, 16));
        }
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& [id, box] = boxes[i];
        const auto own = std::find_if(icons.begin(), icons.end(),
                                      [id = id](const auto& icon) { return icon.first == id; });
        ASSERT_NE(own, icons.end()) << when;
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(box.intersects(boxes[j].second))
                << when << ": " << id << " and " << boxes[j].first;
        }
        for (const auto& [other, icon] : icons) {
            const QRect overlap = box.intersected(icon);
            if (other == id) {
                EXPECT_LE(overlap.width() * overlap.height(), 4) << when << ": own icon of " << id;
            } else {
                EXPECT_TRUE(overlap.isEmpty() || own->second.contains(overlap))
                    << when << ": name of " << id << " on icon of " << other;
            }
        }
    }
}

// A crowded map, whatever the border: names neither overlap nor cover icons, also while
// frames move stations about (then only the changed stations' names are placed again), and a
// station left without a name keeps its icon and its tip.
TEST(MapView, CrowdedMapNamesNeitherOverlapNorCoverIcons) {
    for (const int border : {0, 1, 2, 3}) {
        MapFixture m(QSize(1000, 500));
        m.f.profile.WriteInt("SETTINGS", "TEXTBORDER", border);
        std::mt19937 random(static_cast<unsigned>(border));
        const char codes[] = "->_#k&'";
        std::vector<int> ids;
        for (int i = 0; i < 400; ++i) {
            const std::string call = "N" + std::to_string(i) + (i % 3 ? "ABC" : "-15");
            const int id =
                m.AddStation(call.c_str(), 40.0 + (random() % 1000) / 100.0,
                             (random() % 2000) / 100.0, i % 6, i % 5 ? '/' : '\\', codes[i % 7]);
            Station* station = m.Stations().FindById(id);
            station->speed = i % 4 == 0 ? 20 : 0;
            station->course = static_cast<int>(random() % 360);
            m.view->OnStationUpdated(id, 1);
            ids.push_back(id);
        }
        const std::string name = "border " + std::to_string(border);
        m.Render();
        const auto boxes = m.view->Layer().LabelBoxes();
        EXPECT_GT(boxes.size(), 20u) << name;
        ExpectNamesClear(*m.view, ids, name);

        const uint32_t layouts = m.view->Layer().LayoutCount();
        for (int frame = 0; frame < 40; ++frame) {
            const int id = ids[random() % ids.size()];
            Station* station = m.Stations().FindById(id);
            station->SetPosition(
                station->latitude + (static_cast<int>(random() % 41) - 20) / 100.0,
                station->longitude + (static_cast<int>(random() % 41) - 20) / 100.0);
            m.view->OnStationUpdated(id, 1);
            m.Render();
            ExpectNamesClear(*m.view, ids, name + " frame " + std::to_string(frame));
        }
        EXPECT_EQ(m.view->Layer().LayoutCount(), layouts) << name;
        EXPECT_GT(m.view->Layer().RepairedCount(), 40u) << name;

        // One without a name: its icon still answers the mouse with its tip.
        const auto named = m.view->Layer().LabelBoxes();
        const auto unnamed = std::find_if(ids.begin(), ids.end(), [&](int id) {
            const auto at = m.view->Layer().StationPosition(id, m.view->DisplayedSize());
            return at && m.view->viewport()->rect().contains(*at) &&
                   std::none_of(named.begin(), named.end(),
                                [id](const auto& box) { return box.first == id; });
        });
        ASSERT_NE(unnamed, ids.end()) << name;
        const QPoint at = *m.view->Layer().StationPosition(*unnamed, m.view->DisplayedSize());
        const std::vector<int32_t> under = m.view->StationsAt(at);
        EXPECT_NE(std::find(under.begin(), under.end(), *unnamed), under.end()) << name;
        EXPECT_FALSE(m.view->TipFor(*unnamed)->title.isEmpty()) << name;
    }
}

// Four stations a few pixels off the corners of a fifth leave its name no room at the natural
// size, though it was heard last; zoomed in, all five are named.
TEST(MapView, NamesLeftOutForLackOfRoomReturnWhenZoomingIn) {
    MapFixture m;
    std::vector<int32_t> all;
    for (const auto& [latitude, longitude] :
         {std::pair{45.6, 10.6}, {45.6, 9.4}, {44.4, 10.6}, {44.4, 9.4}}) {
        all.push_back(
            m.AddStation(("C" + std::to_string(all.size())).c_str(), latitude, longitude));
    }
    const int middle = m.AddStation("MIDDLE", 45.0, 10.0);
    const int above = all.front();
    all.push_back(middle);
    std::sort(all.begin(), all.end());
    const auto namedIds = [&] {
        m.Render();
        std::vector<int32_t> ids;
        for (const auto& [id, box] : m.view->Layer().LabelBoxes()) {
            ids.push_back(id);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const std::vector<int32_t> crowded = namedIds();
    EXPECT_FALSE(crowded.empty());
    EXPECT_EQ(std::find(crowded.begin(), crowded.end(), middle), crowded.end());
    for (int i = 0; i < 40; ++i) {
        m.f.frame.RunCommand(cmd::kZoomIn);
    }
    EXPECT_EQ(namedIds(), all);
    // A frame of the one above makes it the newest: it keeps its place, and nothing moves
    // while nothing changes.
    m.view->OnStationUpdated(above, 0);
    EXPECT_EQ(namedIds(), all);
    const uint32_t layouts = m.view->Layer().LayoutCount();
    m.Render();
    EXPECT_EQ(m.view->Layer().LayoutCount(), layouts);
}

// Zoom In and Out, from the menu and the keys, keep the place in the middle of the view: a
// 2000 x 1000 map of 100 pixels per degree, centred on 45 N 14 E.
TEST(MapView, ZoomKeepsThePlaceInTheMiddleOfTheView) {
    MapFixture m(QSize(2000, 1000));
    m.view->CentreOn(45.0, 14.0);
    QApplication::processEvents();
    const auto middle = [&] {
        const QSize area = m.view->viewport()->size();
        return *m.view->ClientToGeo(QPoint(area.width() / 2, area.height() / 2));
    };
    const GeoPoint start = middle();
    EXPECT_NEAR(start.latitude, 45.0, 0.02);
    EXPECT_NEAR(start.longitude, 14.0, 0.02);
    const struct {
        const char* name;
        int command;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int times;
        int percent;  // afterwards
    } steps[] = {
        {"MenuIn", cmd::kZoomIn, Qt::Key_unknown, Qt::NoModifier, 8, 180},
        {"KeyMinus", 0, Qt::Key_Minus, Qt::NoModifier, 3, 150},
        {"KeyPlus", 0, Qt::Key_Plus, Qt::NoModifier, 2, 170},
        {"KeypadPlus", 0, Qt::Key_Plus, Qt::KeypadModifier, 1, 180},
        {"KeypadMinus", 0, Qt::Key_Minus, Qt::KeypadModifier, 1, 170},
        {"MenuOut", cmd::kZoomOut, Qt::Key_unknown, Qt::NoModifier, 5, 120},
    };
    for (const auto& step : steps) {
        for (int i = 0; i < step.times; ++i) {
            if (step.command != 0) {
                m.f.frame.RunCommand(step.command);
            } else {
                QTest::keyClick(m.view, step.key, step.modifiers);
            }
        }
        EXPECT_EQ(m.view->Picture().Zoom().HorizontalPercent(), step.percent) << step.name;
        const GeoPoint now = middle();
        EXPECT_NEAR(now.latitude, 45.0, 0.02) << step.name;
        EXPECT_NEAR(now.longitude, 14.0, 0.02) << step.name;
    }
}

// Ctrl and the wheel zoom in steps of ten points about the mouse; the plain wheel scrolls.
TEST(MapView, CtrlWheelZoomsAboutTheMouse) {
    MapFixture m(QSize(2000, 1000));
    m.view->CentreOn(45.0, 10.0);
    QApplication::processEvents();
    const QPoint mouse(150, 120);
    const GeoPoint under = *m.view->ClientToGeo(mouse);
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(mouse), QPointF(m.view->viewport()->mapToGlobal(mouse)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m.view->viewport(), &event);
    };
    wheel(120, Qt::ControlModifier);
    wheel(120, Qt::ControlModifier);
    // A fine wheel: three eighths of a notch do nothing yet, the rest makes a step.
    wheel(45, Qt::ControlModifier);
    EXPECT_EQ(m.view->Picture().Zoom().HorizontalPercent(), 120);
    wheel(75, Qt::ControlModifier);
    EXPECT_EQ(m.view->Picture().Zoom().HorizontalPercent(), 130);
    GeoPoint now = *m.view->ClientToGeo(mouse);
    EXPECT_NEAR(now.latitude, under.latitude, 0.01);
    EXPECT_NEAR(now.longitude, under.longitude, 0.01);
    wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(m.view->Picture().Zoom().HorizontalPercent(), 110);
    now = *m.view->ClientToGeo(mouse);
    EXPECT_NEAR(now.latitude, under.latitude, 0.01);
    EXPECT_NEAR(now.longitude, under.longitude, 0.01);

    const QPoint scrolled = m.view->ScrollPosition();
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(m.view->Picture().Zoom().HorizontalPercent(), 110);
    EXPECT_GT(m.view->ScrollPosition().y(), scrolled.y());
}

}  // namespace
}  // namespace vuzeve
