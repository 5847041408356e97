/*
 * Exercises the station list below the document: rows built by Row go straight into
 * StationListModel, and their order is read back through the sort proxy the view shows. The tests
 * cover header clicks, sorting by values rather than texts, the symbol and type columns, removal
 * by id, and column widths kept in the profile. They also check model and proxy consistency under
 * random changes, sorting that is put off while the tab is hidden, and the "Find Best Map" entry
 * of the station menu.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <random>

#include "aprs/stationdatabase.h"
#include "documentfixture.h"
#include "map/vuzeveview.h"
#include "stationlistmenu.h"
#include "support/fakes.h"
#include "views/stationlistmodel.h"
#include "views/stationlistview.h"
#include "views/stationsortproxy.h"
#include "widgets/columnwidths.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;

// Builds a model row without decoding a frame. Longitude is the negated latitude, so longitude
// order is always the reverse of latitude order. Last heard is first heard plus `minute` minutes.
StationRow Row(int id, const char* call, double latitude = 0.0, int minute = 0, int table = '/',
               int code = '-') {
    StationRow row;
    row.id = id;
    row.call = QString::fromLatin1(call);
    row.latitude = latitude;
    row.longitude = -latitude;
    row.symbolTable = table;
    row.symbolCode = code;
    row.firstHeard = {2026, 1, 0, 4, 12, 0, 0, 0};
    // For example, minute 61 puts last heard one hour and one minute after first heard, and minute
    // 0 makes the two equal.
    row.lastHeard = FromEpochSeconds(ToEpochSeconds(row.firstHeard) + minute * 60);
    row.beacon = QStringLiteral("beacon %1").arg(id);
    return row;
}

QStringList Calls(std::initializer_list<const char*> calls) {
    QStringList list;
    for (const char* call : calls) {
        list << QString::fromLatin1(call);
    }
    return list;
}

// Reads the call column in proxy order, that is, in the order the list shows it.
QStringList ShownCalls(const StationListView& view) {
    QStringList calls;
    for (int row = 0; row < view.Proxy()->rowCount(); ++row) {
        calls << view.Proxy()->index(row, StationListModel::kStation).data().toString();
    }
    return calls;
}

TEST(StationList, HeaderClicksTurnTheOrderRoundOrStartAscending) {
    DocumentFixture f;
    StationListView& view = *f.doc.GetStationListView();
    // A new list sorts by column 0, ascending.
    EXPECT_EQ(view.SortColumn(), 0);
    EXPECT_TRUE(view.SortAscending());
    const struct {
        int click;
        int column;
        bool ascending;
    } steps[] = {{0, 0, false}, {0, 0, true}, {3, 3, true}, {3, 3, false}, {6, 6, true}};
    for (const auto& step : steps) {
        view.SortByColumn(step.click);
        EXPECT_EQ(view.SortColumn(), step.column);
        EXPECT_EQ(view.SortAscending(), step.ascending) << step.click;
        // The header's sort indicator must follow every change of column and order.
        QHeaderView* header = view.Table()->horizontalHeader();
        EXPECT_EQ(header->sortIndicatorSection(), step.column);
        EXPECT_EQ(header->sortIndicatorOrder(),
                  step.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

TEST(StationList, ColumnsSortByTheirValuesNotTheirTexts) {
    DocumentFixture f;
    StationListView& view = *f.doc.GetStationListView();
    StationListModel& model = *view.Model();
    // Texts sort differently: "-5" < "-10" and "9" > "40" as text; "10:00" < "9:00".
    model.AddStation(Row(1, "b-call", 9.0, 600));
    model.AddStation(Row(2, "A-CALL", -10.0, 5));
    model.AddStation(Row(3, "c-call", 40.0, 61));
    model.AddStation(Row(4, "D-CALL", -5.0, 0));
    const struct {
        int column;
        QStringList ascending;
    } cases[] = {
        {StationListModel::kStation, Calls({"A-CALL", "b-call", "c-call", "D-CALL"})},
        {StationListModel::kLatitude, Calls({"A-CALL", "D-CALL", "b-call", "c-call"})},
        {StationListModel::kLongitude, Calls({"c-call", "b-call", "D-CALL", "A-CALL"})},
        {StationListModel::kLastHeard, Calls({"D-CALL", "A-CALL", "c-call", "b-call"})},
    };
    for (const auto& c : cases) {
        view.SortByColumn(c.column);
        // A click leaves the column descending when it was sorted already, so a second click makes
        // it ascending before the check.
        if (!view.SortAscending()) {
            view.SortByColumn(c.column);
        }
        EXPECT_EQ(ShownCalls(view), c.ascending) << c.column;
        // One more click on the same column must give the exact reverse.
        view.SortByColumn(c.column);
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(ShownCalls(view), descending) << c.column;
    }
}

TEST(StationList, SymbolColumnsAndPositionTexts) {
    DocumentFixture f;
    StationListModel& model = *f.doc.GetStationListView()->Model();
    model.AddStation(Row(1, "PRIMARY", 40.5, 0, '/', '>'));
    model.AddStation(Row(2, "ALTERNATE", -0.25, 0, '\\', '_'));
    model.AddStation(Row(3, "OVERLAY", 0.0, 0, 'D', '#'));
    // The icon index is the code minus 33 for the primary table, and 94 plus that for the others.
    // So '>' (62) gives 29 and '_' (95) gives 94 + 62 = 156.
    const struct {
        int row;
        int iconIndex;
        const char* name;
        const char* type;
        QString latitude;
    } cases[] = {
        {0, '>' - 33, "Car", "Mobile", QStringLiteral("040°30.00'N ")},
        {1, 94 + ('_' - 33), "WX stn with Digi(Overlay)", "Weather",
         QStringLiteral("000°15.00'S ")},
        {2, 94 + ('#' - 33), "Digi(Overlay)", "Digi", QStringLiteral("000°0.00'N ")},
    };
    for (const auto& c : cases) {
        const auto at = [&](int column, int role = Qt::DisplayRole) {
            return model.index(c.row, column).data(role);
        };
        EXPECT_EQ(at(0, StationListModel::IconIndexRole).toInt(), c.iconIndex) << c.row;
        EXPECT_FALSE(at(0, Qt::DecorationRole).value<QIcon>().isNull());
        EXPECT_EQ(at(StationListModel::kId).toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(at(StationListModel::kType).toString(), QString::fromLatin1(c.type));
        // A latitude of -0.25 is 0 degrees and 0.25 × 60 = 15.00 minutes south.
        EXPECT_EQ(at(StationListModel::kLatitude).toString(), c.latitude);
    }
    // "Type" sorts by the type code it shows: Mobile 1, Weather 2, Digi 3.
    StationListView& view = *f.doc.GetStationListView();
    view.SortByColumn(StationListModel::kType);
    EXPECT_EQ(ShownCalls(view), Calls({"PRIMARY", "ALTERNATE", "OVERLAY"}));
}

TEST(StationList, RemovingAStationTakesExactlyItsRow) {
    DocumentFixture f;
    StationListView& view = *f.doc.GetStationListView();
    StationListModel& model = *view.Model();
    // Two records with the same call (a station and an object named like it).
    for (int id : {1, 2, 3, 4}) {
        // Ids 2 and 3 share the call TWIN, and each row's latitude equals its id.
        model.AddStation(Row(id, id == 3 ? "TWIN" : (id == 2 ? "TWIN" : "OTHER"), id));
    }
    view.SortByColumn(StationListModel::kLatitude);
    // Removal goes by id, so only id 3's row goes and the other TWIN stays.
    model.RemoveStation(3);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.RowOfStation(3), -1);
    for (int id : {1, 2, 4}) {
        const int row = model.RowOfStation(id);
        ASSERT_GE(row, 0);
        EXPECT_EQ(model.StationIdAt(row), id);
    }
    // Sorted by latitude, the three rows left stay in id order.
    EXPECT_EQ(view.StationAtRow(0), 1);
    EXPECT_EQ(view.StationAtRow(1), 2);
    EXPECT_EQ(view.StationAtRow(2), 4);
}

TEST(StationList, ColumnWidthsRoundTripThroughTheSettings) {
    MemoryProfile kept;
    std::vector<int32_t> expected;
    {
        DocumentFixture f;
        StationListView& view = *f.doc.GetStationListView();
        for (int column = 0; column < 8; ++column) {
            // Every column is expected at its creation width except column 7, which is widened to
            // 420.
            expected.push_back(column == 7 ? 420 : view.CreationWidth(column));
        }
        view.Table()->setColumnWidth(7, 420);
        view.SaveColumnWidths();
        // The stored bytes are copied out before the fixture and its profile are destroyed at the
        // end of the scope.
        kept.WriteBinary("ListCtrls", "10001", *f.profile.ReadBinary("ListCtrls", "10001"));
    }
    const auto stored = kept.ReadBinary("ListCtrls", "10001");
    ASSERT_TRUE(stored);
    // The saved value parses back into all 8 widths.
    EXPECT_EQ(ParseColumnWidths(*stored, 8), expected);

    const struct {
        const char* name;
        std::vector<uint8_t> value;
        int beaconWidth;
    } cases[] = {
        {"Stored", *stored, 420},
        {"OtherColumnCount", SerialiseColumnWidths({10, 20, 30}), -1},
        {"Garbage", {1, 2, 3}, -1},
    };
    for (const auto& c : cases) {
        // The third argument writes the case's bytes into the fixture's profile during setup, so
        // the list finds them when it starts.
        DocumentFixture f(
            std::nullopt, [] { return false; },
            [&](MemoryProfile& profile) { profile.WriteBinary("ListCtrls", "10001", c.value); });
        StationListView& view = *f.doc.GetStationListView();
        // -1: the stored value is ignored, the list keeps the widths it starts with.
        EXPECT_EQ(view.Table()->columnWidth(7),
                  c.beaconWidth < 0 ? view.CreationWidth(7) : c.beaconWidth)
            << c.name;
        // Column 0 keeps its creation width in every case.
        EXPECT_EQ(view.Table()->columnWidth(0), view.CreationWidth(0)) << c.name;
    }
}

TEST(StationList, ModelStaysConsistentUnderLiveChanges) {
    DocumentFixture f;
    StationListView& view = *f.doc.GetStationListView();
    StationListModel& model = *view.Model();
    QAbstractItemModelTester sourceTester(&model,
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester proxyTester(view.Proxy(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    f.doc.ActivateView(1);  // the list's tab is shown: it keeps its order live
    view.SortByColumn(StationListModel::kLastHeard);
    // The fixed seed 7 makes the same sequence of changes on each run.
    std::mt19937 random(7);
    int nextId = 1;
    std::vector<int> ids;
    for (int step = 0; step < 600; ++step) {
        const int what = static_cast<int>(random() % 10);
        // About 40 % of steps add a station, and every step adds one while none is left, so
        // updates and removals always find an id.
        if (what < 4 || ids.empty()) {
            ids.push_back(nextId);
            model.AddStation(Row(nextId, "NEW", nextId % 90, step));
            ++nextId;
        } else if (what < 9) {
            const int id = ids[random() % ids.size()];
            // An update sets last heard to `step` minutes, the latest so far, so the updated row
            // moves to the end of the last-heard order.
            model.UpdateStation(Row(id, "UPD", (id * 7) % 90, step));
        } else {
            const size_t at = random() % ids.size();
            model.RemoveStation(ids[at]);
            // The id is dropped from the list too, so it is never updated or removed again.
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    // The list keeps its order by "Last Heard" through all of it.
    for (int row = 1; row < view.Proxy()->rowCount(); ++row) {
        EXPECT_LE(view.Proxy()->index(row - 1, 6).data(StationListModel::RawRole).toLongLong(),
                  view.Proxy()->index(row, 6).data(StationListModel::RawRole).toLongLong());
    }
    EXPECT_EQ(model.rowCount(), static_cast<int>(ids.size()));
    // Clearing the model must empty the proxy as well.
    model.ClearStations();
    EXPECT_EQ(view.Proxy()->rowCount(), 0);
}

}  // namespace
}  // namespace vuzeve

namespace vuzeve {
namespace {

TEST(StationList, AHiddenListIsSortedWhenItsTabIsShown) {
    DocumentFixture f;
    StationListView& view = *f.doc.GetStationListView();
    f.doc.ActivateView(1);
    view.SortByColumn(StationListModel::kLastHeard);
    for (int id = 1; id <= 5; ++id) {
        view.Model()->AddStation(Row(id, "CALL", 0.0, id));
    }
    f.doc.ActivateView(4);  // the map: the list stops re-sorting on every change
    // While the list is hidden, station 1 jumps to minute 99 and station 6 arrives with minute 0.
    view.Model()->UpdateStation(Row(1, "CALL", 0.0, 99));
    view.Model()->AddStation(Row(6, "CALL", 0.0, 0));
    // Showing the tab again re-sorts the list: 6 (minute 0), 2 to 5 (minutes 2 to 5), then 1
    // (minute 99).
    f.doc.ActivateView(1);
    QList<int> order;
    for (int row = 0; row < view.Proxy()->rowCount(); ++row) {
        order << view.StationAtRow(row);
    }
    EXPECT_EQ(order, (QList<int>{6, 2, 3, 4, 5, 1}));
}

// "Find Best Map" on the station menu opens the most detailed map of the "Maps" folder that
// holds the station, in a new map view.
TEST(StationList, FindBestMapOnTheStationMenu) {
    test::TempDir home;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(home.File("Maps"))));
    // Each map is a 40 by 20 bitmap with an .inf file beside it. The file holds two corner
    // positions, then the name used for the tab.
    const auto writeMap = [&](const std::string& name, const char* calibration) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(QString::fromStdString(home.File("Maps/" + name + ".bmp"))));
        std::ofstream(home.File("Maps/" + name + ".inf")) << calibration;
    };
    // The station will sit at 45N 10E, which lies inside both maps. The detail map spans 2 by 2
    // degrees and the wide one 30 by 40, so the detail map is the more detailed one.
    writeMap("wide", "60.00.00N,000.00.00E\r\n30.00.00N,040.00.00E\r\nWide\r\n");
    writeMap("detail", "46.00.00N,009.00.00E\r\n44.00.00N,011.00.00E\r\nDetail\r\n");
    const QString previous = QDir::currentPath();
    // The working directory moves to `home`, where the Maps folder was made; the previous
    // directory is restored at the end.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(home.Path())));

    DocumentFixture f;
    f.frame.resize(800, 600);
    f.frame.show();
    StationListView& view = *f.doc.GetStationListView();
    f.doc.ActivateView(f.doc.IndexOfView(&view));
    // The station is created straight in the database; processing events lets the list take it up
    // as a row.
    Station* station = f.doc.GetStations().Create("N0CALL");
    station->latitude = 45.0;
    station->longitude = 10.0;
    QApplication::processEvents();
    ASSERT_EQ(view.Proxy()->rowCount(), 1);

    // The helper returns the menu's entries as text, and the check below expects the entry in the
    // form shown.
    const QString offered = test::ChooseOnStationListMenu(view, QStringLiteral("Find Best Map"));
    EXPECT_TRUE(offered.contains(QStringLiteral("Find Best Map+;"))) << offered.toStdString();

    // The best map opens in a new view, not in the frame's first map view.
    CVuzeveView* best = f.doc.GetActiveMapView();
    ASSERT_NE(best, nullptr);
    EXPECT_NE(best, &f.frame.FirstMapView());
    EXPECT_TRUE(best->MapName().endsWith(QStringLiteral("Maps/detail.bmp")))
        << best->MapName().toStdString();
    // The tab shows the name from the calibration file's third line.
    EXPECT_EQ(f.frame.TabText(f.doc.IndexOfView(best)), QStringLiteral("Detail"));
    QDir::setCurrent(previous);
}

}  // namespace
}  // namespace vuzeve
