#pragma once

#include <QAbstractProxyModel>
#include <QCollator>
#include <memory>
#include <vector>

namespace vuzeve {

class StationListModel;

// Sorts the station list by one column: calls, symbol names and beacons as text in the
// user's language, type codes, latitudes and longitudes as numbers, heard times as times.
// Equal values keep the order the stations arrived in; descending is the exact reverse.
//
// The order is kept while stations arrive and change: a changed station is moved to its
// place by a binary search and one row move, so a list of 50 000 stations sorted by "Last
// Heard" costs a few microseconds per update, never a pass over all rows (which is what a
// general sorting proxy does for every change). The order lives in blocks of a few hundred
// rows, each row knowing its block, so finding, taking out and putting in a row all cost
// about the square root of the row count.
//
// While not live (its list is hidden) changed rows stay where they are and new rows go to
// the end; going live sorts once.
class StationSortProxy : public QAbstractProxyModel {
    Q_OBJECT
public:
    static constexpr int kBlockRows = 256;

    // `blockRows`: rows per block when the order is laid out (a block splits at twice as
    // many); tests make it small to work the blocks hard.
    explicit StationSortProxy(QObject* parent = nullptr, int blockRows = kBlockRows);
    ~StationSortProxy() override;

    void setSourceModel(QAbstractItemModel* model) override;

    // Sorts by `column` now, and keeps that order from then on.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int SortColumn() const { return m_column; }
    Qt::SortOrder SortOrder() const { return m_order; }

    // Keeps the order row by row (true), or lets it go until made live again, which sorts
    // once (false: for a list nobody sees).
    void SetLive(bool live);
    bool IsLive() const { return m_live; }

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Block;

    // The sort order over source rows: true when `a` is shown above `b`.
    bool Before(int a, int b) const;
    // -1, 0, 1: the two source rows' values in the sort column, ascending.
    int CompareValues(int a, int b) const;

    // The shown order.
    int ProxyRowOf(int sourceRow) const;
    int SourceRowAt(int proxyRow) const;
    std::vector<int> CurrentOrder() const;
    // Where a source row not in the order goes among the rows [from, to) of the order: the
    // first of them it is shown above (`to` when none).
    int FindPlace(int sourceRow, int from, int to) const;
    void InsertAt(int proxyRow, int sourceRow);
    void Erase(int sourceRow);
    // Lays the source rows out in this order, in full blocks.
    void Rebuild(const std::vector<int>& order);
    // Sorts all rows as one layout change (persistent indexes follow their rows).
    void SortAll();
    // A changed row moved to its place, one row move (or none when it still fits).
    void Reposition(int sourceRow);
    // The rows of a block from `fromSlot` on learn their block and place.
    void SetBlockOf(Block& block, size_t fromSlot);
    void RenumberBlocks(size_t from);
    void RefreshStarts() const;

    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                       const QList<int>& roles);
    void OnRowsInserted(const QModelIndex& parent, int first, int last);
    void OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void OnRowsRemoved(const QModelIndex& parent, int first, int last);
    void OnAboutToBeReset();
    void OnReset();
    void OnLayoutAboutToBeChanged();
    void OnLayoutChanged();

    const StationListModel* m_stations = nullptr;
    QCollator m_collator;
    int m_column = 0;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    bool m_live = true;
    int m_blockRows;

    std::vector<std::unique_ptr<Block>> m_blocks;  // the order, block by block
    std::vector<Block*> m_blockOf;                 // by source row (null: not shown)
    std::vector<int> m_slotOf;                     // by source row: place in its block
    int m_rowCount = 0;
    // The first shown row of each block (and the row count at the end), made again after
    // blocks changed, when next asked for.
    mutable std::vector<int> m_blockStarts;
    mutable bool m_startsValid = false;

    // Source rows of the persistent indexes across a layout change of the source.
    QModelIndexList m_layoutProxy;
    std::vector<QPersistentModelIndex> m_layoutSource;
};

}  // namespace vuzeve
