/*
 * Tests StationSortProxy against the StationListModel it sorts. A parameterised test puts a live
 * proxy through hundreds of seeded random arrivals, updates and removals, then checks it against a
 * freshly sorted proxy over the same model. Three fixed tests cover the order of ties, persistent
 * indexes and a proxy whose live sorting is off. RandomRow draws from a seeded std::mt19937, so
 * every run repeats exactly. ShownIds reads what a proxy shows.
 */
#include <gtest/gtest.h>

#include <QPersistentModelIndex>
#include <random>

#include "views/stationlistmodel.h"
#include "views/stationsortproxy.h"

namespace vuzeve {
namespace {

// A few values each, so that many stations tie and equal values must keep their order.
StationRow RandomRow(int id, std::mt19937& random) {
    // Two calls differ only in letter case, so the station column meets both case-only differences
    // and exact ties.
    static const char* const kCalls[] = {"alpha", "ALPHA", "Bravo", "charlie", "delta-1"};
    StationRow row;
    row.id = id;
    row.call = QString::fromLatin1(kCalls[random() % 5]);
    row.symbolTable = random() % 2 ? '/' : '\\';
    // Six symbol codes, '!' through '&'.
    row.symbolCode = '!' + static_cast<int>(random() % 6);
    // Whole degrees from -3 to 3; longitude below takes 0 to 2 in steps of 0.5.
    row.latitude = static_cast<double>(random() % 7) - 3.0;
    row.longitude = static_cast<double>(random() % 5) * 0.5;
    // First and last heard span only four and six seconds from one base time, so times tie often.
    row.firstHeard = FromEpochSeconds(1700000000 + random() % 4);
    row.lastHeard = FromEpochSeconds(1700000000 + random() % 6);
    row.beacon = QStringLiteral("beacon %1").arg(random() % 4);
    return row;
}

// Station ids of the proxy's rows from top to bottom, read through StationIdRole on column 0.
QList<int> ShownIds(const StationSortProxy& proxy) {
    QList<int> ids;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        ids << proxy.index(row, 0).data(StationListModel::StationIdRole).toInt();
    }
    return ids;
}

// The proxy keeps its order row by row as stations come, change and go; whatever it did,
// the result must be the order a fresh sort of the same stations gives, for every column
// and both directions. (The model tester watches such changes in the station list tests.)
class StationSortProxyLive : public ::testing::TestWithParam<std::pair<int, Qt::SortOrder>> {};

TEST_P(StationSortProxyLive, KeepsTheOrderAFreshSortGives) {
    const auto [column, order] = GetParam();
    StationListModel model;
    // Blocks of four rows: rows move between blocks all the time, blocks split as stations
    // arrive and go when they empty.
    StationSortProxy live(nullptr, 4);
    live.setSourceModel(&model);
    live.sort(column, order);
    // The seed comes from column and direction, so each case gets its own repeatable sequence: a
    // column numbered 3, descending, seeds 6.
    std::mt19937 random(static_cast<unsigned>(column * 2 + (order == Qt::AscendingOrder)));
    std::vector<int> ids;
    std::vector<StationRow> start;
    for (int id = 1; id <= 300; ++id) {
        ids.push_back(id);
        start.push_back(RandomRow(id, random));
    }
    // All 300 starting rows arrive at once after the sort is set, so row-by-row upkeep starts from
    // a full sort.
    model.ResetStations(std::move(start));
    int nextId = 301;
    // A default proxy over the same model, sorted the same way, gives the reference order the live
    // one must match.
    const auto compare = [&](const char* phase) {
        StationSortProxy fresh;
        fresh.setSourceModel(&model);
        fresh.sort(column, order);
        ASSERT_EQ(live.rowCount(), model.rowCount()) << phase;
        EXPECT_EQ(ShownIds(live), ShownIds(fresh)) << phase;
        for (int row = 0; row < live.rowCount(); ++row) {
            // Mapping each row to the source and back must return the same row, so the live
            // proxy's two mappings agree.
            ASSERT_EQ(live.mapFromSource(live.mapToSource(live.index(row, 3))).row(), row);
        }
    };
    // Arrivals, changes and a few removals; then nearly everything goes.
    for (int step = 0; step < 900; ++step) {
        // Of 20 outcomes, 8 add (40%), 11 update (55%) and 1 removes (5%). Over 900 steps that is
        // about 360 arrivals against 45 removals.
        const int what = static_cast<int>(random() % 20);
        if (what < 8) {
            ids.push_back(nextId);
            model.AddStation(RandomRow(nextId++, random));
        } else if (what < 19) {
            // An update gives an existing id wholly new random values, so its station may move
            // anywhere in the order.
            model.UpdateStation(RandomRow(ids[random() % ids.size()], random));
        } else {
            const size_t at = random() % ids.size();
            model.RemoveStation(ids[at]);
            // ids is kept in step with the model, so later draws always name a station that
            // exists.
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    compare("growing");
    // Each removal is followed by an update of a survivor, so rows keep moving while blocks empty.
    // The loop stops at 20, so ids is never empty when drawn from.
    while (ids.size() > 20) {
        const size_t at = random() % ids.size();
        model.RemoveStation(ids[at]);
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
        model.UpdateStation(RandomRow(ids[random() % ids.size()], random));
    }
    compare("shrinking");
}

INSTANTIATE_TEST_SUITE_P(
    Columns, StationSortProxyLive,
    ::testing::Values(std::pair{StationListModel::kStation, Qt::AscendingOrder},
                      std::pair{StationListModel::kId, Qt::DescendingOrder},
                      std::pair{StationListModel::kType, Qt::AscendingOrder},
                      std::pair{StationListModel::kLatitude, Qt::DescendingOrder},
                      std::pair{StationListModel::kLongitude, Qt::AscendingOrder},
                      std::pair{StationListModel::kFirstHeard, Qt::DescendingOrder},
                      std::pair{StationListModel::kLastHeard, Qt::AscendingOrder},
                      std::pair{StationListModel::kLastHeard, Qt::DescendingOrder},
                      std::pair{StationListModel::kBeacon, Qt::AscendingOrder}),
    [](const auto& info) {
        // Test names come from the column number and direction, such as "Column3Descending".
        return "Column" + std::to_string(info.param.first) +
               (info.param.second == Qt::AscendingOrder ? "Ascending" : "Descending");
    });

TEST(StationSortProxy, EqualValuesKeepTheirArrivalOrderAndDescendingIsTheReverse) {
    StationListModel model;
    StationSortProxy proxy;
    proxy.setSourceModel(&model);
    proxy.sort(StationListModel::kLastHeard, Qt::AscendingOrder);
    std::mt19937 random(3);
    for (int id = 1; id <= 6; ++id) {
        StationRow row = RandomRow(id, random);
        row.lastHeard = FromEpochSeconds(id == 4 ? 10 : 20);  // 4 first, the rest tie
        model.AddStation(row);
    }
    EXPECT_EQ(ShownIds(proxy), (QList<int>{4, 1, 2, 3, 5, 6}));
    // Heard again at the same second as the others: it joins them by arrival.
    StationRow again = model.EntryAt(model.RowOfStation(4)).row;
    again.lastHeard = FromEpochSeconds(20);
    model.UpdateStation(again);
    // Station 4 arrived fourth, so among the six equal times it sits between 3 and 5.
    EXPECT_EQ(ShownIds(proxy), (QList<int>{1, 2, 3, 4, 5, 6}));
    proxy.sort(StationListModel::kLastHeard, Qt::DescendingOrder);
    // Descending is the exact reverse, ties included: 6 now precedes 5.
    EXPECT_EQ(ShownIds(proxy), (QList<int>{6, 5, 4, 3, 2, 1}));
}

TEST(StationSortProxy, PersistentIndexesFollowTheirStationsThroughMovesAndSorts) {
    StationListModel model;
    StationSortProxy proxy;
    proxy.setSourceModel(&model);
    proxy.sort(StationListModel::kLastHeard, Qt::AscendingOrder);
    std::mt19937 random(5);
    for (int id = 1; id <= 40; ++id) {
        StationRow row = RandomRow(id, random);
        // With lastHeard equal to the id, ascending order is id order, so proxy row 10 holds
        // station 11.
        row.lastHeard = FromEpochSeconds(id);
        model.AddStation(row);
    }
    const QPersistentModelIndex chosen(proxy.index(10, 2));
    ASSERT_EQ(chosen.data(StationListModel::StationIdRole).toInt(), 11);
    int heard = 100;
    // Heard times become 3→101, 25→102, 11→103, 7→104, 11→105, 40→106, so 11 ends second newest.
    for (int id : {3, 25, 11, 7, 11, 40}) {
        StationRow row = model.EntryAt(model.RowOfStation(id)).row;
        row.lastHeard = FromEpochSeconds(++heard);
        model.UpdateStation(row);
        EXPECT_EQ(chosen.data(StationListModel::StationIdRole).toInt(), 11) << id;
        EXPECT_EQ(chosen.column(), 2);
    }
    EXPECT_EQ(chosen.row(), proxy.rowCount() - 2);  // heard last but one
    proxy.sort(StationListModel::kLastHeard, Qt::DescendingOrder);
    // Descending puts 40 (106) first and 11 (105) second.
    EXPECT_EQ(chosen.row(), 1);
    model.RemoveStation(40);
    EXPECT_EQ(chosen.row(), 0);
    EXPECT_EQ(chosen.data(StationListModel::StationIdRole).toInt(), 11);
}

TEST(StationSortProxy, AListThatIsNotLiveAppendsAndLeavesChangedRowsInPlace) {
    StationListModel model;
    StationSortProxy proxy;
    proxy.setSourceModel(&model);
    proxy.sort(StationListModel::kLatitude, Qt::AscendingOrder);
    // One row is reused for every station, so only id and latitude vary and the other fields stay
    // default.
    StationRow row;
    for (int id = 1; id <= 3; ++id) {
        row.id = id;
        row.latitude = 10.0 * id;
        model.AddStation(row);
    }
    proxy.SetLive(false);
    row.id = 4;
    row.latitude = 0.0;
    model.AddStation(row);
    row.id = 1;
    row.latitude = 99.0;
    model.UpdateStation(row);
    // Not live: station 4 at latitude 0 is appended at the end, and station 1 at 99 keeps its
    // place.
    EXPECT_EQ(ShownIds(proxy), (QList<int>{1, 2, 3, 4}));
    proxy.SetLive(true);
    // Turning live back on re-sorts by latitude: 0, 20, 30, 99.
    EXPECT_EQ(ShownIds(proxy), (QList<int>{4, 2, 3, 1}));
}

}  // namespace
}  // namespace vuzeve
