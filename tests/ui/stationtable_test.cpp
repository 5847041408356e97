#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "views/stationlistmodel.h"
#include "views/stationsortproxy.h"
#include "views/stationtable.h"

namespace vuzeve {
namespace {

// A shown table of 200 stations sorted by "Last Heard", about a dozen rows on screen.
struct ShownTable {
    ShownTable() {
        proxy.setSourceModel(&model);
        table.setModel(&proxy);
        for (int id = 1; id <= 200; ++id) {
            model.AddStation(Row(id, id));
        }
        proxy.sort(StationListModel::kLastHeard, Qt::AscendingOrder);
        table.resize(500, 260);
        table.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&table));
    }

    static StationRow Row(int id, int minute, const char* note = "") {
        StationRow row;
        row.id = id;
        row.call = QStringLiteral("CALL%1").arg(id);
        row.firstHeard = FromEpochSeconds(1700000000);
        row.lastHeard = FromEpochSeconds(1700000000 + minute * 60);
        row.beacon =
            QStringLiteral("beacon %1 heard at %2 %3").arg(id).arg(minute).arg(QLatin1String(note));
        return row;
    }

    // What the screen shows of the table, against what painting it afresh gives, once the
    // gathered repaints have had their turn.
    bool ScreenIsUpToDate() {
        QTest::qWait(3 * StationTable::kRepaintMs);
        const QImage shown = table.screen()
                                 ->grabWindow(table.winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = table.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shown.size() == fresh.size() && shown == fresh;
    }

    StationListModel model;
    StationSortProxy proxy;
    StationTable table;
};

// The table repaints only the rows a change touches on screen: whatever the changes, the
// screen must end up showing what a full repaint shows.
TEST(StationTable, TheScreenFollowsChangesMovesAndScrolling) {
    ShownTable t;
    const auto [top, bottom] = t.table.VisibleRows();
    ASSERT_EQ(top, 0);
    ASSERT_GT(bottom, 3);
    ASSERT_LT(bottom, 100);
    ASSERT_TRUE(t.ScreenIsUpToDate());
    const struct {
        const char* what;
        int id;
        int minute;
    } steps[] = {
        {"OffScreenMovesOffScreen", 150, 500},   // rows below the screen shift
        {"OnScreenMovesOffScreen", 2, 600},      // rows on screen move up
        {"OffScreenMovesOnScreen", 120, 0},      // rows on screen move down
        {"OnScreenChangesInPlace", 4, 4},        // same place, new beacon
        {"OnScreenMovesWithinTheScreen", 6, 1},  // to the second row
        {"OffScreenChangesInPlace", 180, 180},   // nothing shows
        {"NewRowOnScreen", 201, 3},              // rows below it shift down
        {"NewRowOffScreen", 202, 900},           // only the scroll bar changes
        {"RemovedOnScreen", 5, -1},              // rows below it shift up
        {"RemovedOffScreen", 190, -1},
    };
    for (const auto& step : steps) {
        if (step.minute < 0) {
            t.model.RemoveStation(step.id);
        } else {
            t.model.UpdateStation(ShownTable::Row(step.id, step.minute));
        }
        EXPECT_TRUE(t.ScreenIsUpToDate()) << step.what;
    }
    // Several rows come within one interval: all show once it is over.
    for (int id = 203; id < 210; ++id) {
        t.model.AddStation(ShownTable::Row(id, id - 200));
    }
    EXPECT_TRUE(t.ScreenIsUpToDate()) << "NewRowsWithinTheInterval";
    // A change waiting for its repaint while the list scrolls: its stripe moved with it.
    t.model.UpdateStation(ShownTable::Row(3, 3, "first"));   // shows at once
    t.model.UpdateStation(ShownTable::Row(4, 4, "second"));  // waits for the interval
    t.table.verticalScrollBar()->setValue(t.table.verticalScrollBar()->value() + 2);
    EXPECT_TRUE(t.ScreenIsUpToDate()) << "ScrolledWhileWaiting";
    t.table.scrollToBottom();
    t.model.UpdateStation(ShownTable::Row(9, 800));  // to the bottom, on screen now
    EXPECT_TRUE(t.ScreenIsUpToDate()) << "IntoTheBottom";
}

}  // namespace
}  // namespace vuzeve
