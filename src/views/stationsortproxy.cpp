/*
 * Keeps the station model's rows in a sorted order that is updated row by row instead of
 * re-sorted. The order is a list of blocks of source rows; m_blockOf and m_slotOf map each source
 * row back to its block and slot, and m_blockStarts caches each block's first shown row, rebuilt
 * lazily after blocks change. Source signals are translated: a changed row is repositioned by
 * binary search and one row move, new rows find their place, removed rows are erased before the
 * source drops them and the remaining numbers shifted afterwards, while resets and source layout
 * changes re-sort everything. Before breaks ties on the source row, which gives the strict total
 * order that std::sort and the searches rely on.
 */
#include "views/stationsortproxy.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "views/stationlistmodel.h"

namespace vuzeve {

namespace {

template <typename T>
int CompareNumbers(T a, T b) {
    // Three-way result of 1, 0 or -1 built from two comparisons, with no subtraction that could
    // overflow.
    return (a > b) - (a < b);
}

// NaN first, so the order stays a strict one whatever a record holds.
int CompareReals(double a, double b) {
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    if (aNan || bNan) {
        // With a NaN and 1.0 this gives 0 - 1 = -1, so NaN comes first; two NaNs compare equal.
        return static_cast<int>(bNan) - static_cast<int>(aNan);
    }
    return CompareNumbers(a, b);
}

}  // namespace

// A run of the shown order: source rows, top to bottom.
struct StationSortProxy::Block {
    // Source row numbers in the order they are shown.
    std::vector<int> rows;
    size_t position = 0;  // index in m_blocks
};

StationSortProxy::StationSortProxy(QObject* parent, int blockRows)
    : QAbstractProxyModel(parent), m_blockRows(std::max(1, blockRows)) {
    // Alphabetical as people read it, in every locale (also "C"): letter case does not count.
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

StationSortProxy::~StationSortProxy() = default;

void StationSortProxy::setSourceModel(QAbstractItemModel* model) {
    beginResetModel();
    if (QAbstractItemModel* old = sourceModel()) {
        // The old model's signals are cut off so they no longer reach this proxy.
        disconnect(old, nullptr, this, nullptr);
    }
    QAbstractProxyModel::setSourceModel(model);
    // Null when the model is not a StationListModel; then CompareValues returns 0 and rows stay in
    // source order.
    m_stations = qobject_cast<const StationListModel*>(model);
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this, &StationSortProxy::OnDataChanged);
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                &QAbstractItemModel::headerDataChanged);
        connect(model, &QAbstractItemModel::rowsInserted, this, &StationSortProxy::OnRowsInserted);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &StationSortProxy::OnRowsAboutToBeRemoved);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &StationSortProxy::OnRowsRemoved);
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                &StationSortProxy::OnAboutToBeReset);
        connect(model, &QAbstractItemModel::modelReset, this, &StationSortProxy::OnReset);
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                &StationSortProxy::OnLayoutAboutToBeChanged);
        connect(model, &QAbstractItemModel::layoutChanged, this,
                &StationSortProxy::OnLayoutChanged);
        // Moves inside the source are handled like a layout change: everything is sorted again.
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                &StationSortProxy::OnLayoutAboutToBeChanged);
        connect(model, &QAbstractItemModel::rowsMoved, this, &StationSortProxy::OnLayoutChanged);
    }
    std::vector<int> order(static_cast<size_t>(model ? model->rowCount() : 0));
    std::iota(order.begin(), order.end(), 0);
    // The first order sorts every source row.
    std::sort(order.begin(), order.end(), [this](int a, int b) { return Before(a, b); });
    Rebuild(order);
    endResetModel();
}

int StationSortProxy::CompareValues(int a, int b) const {
    if (!m_stations) {
        return 0;
    }
    const auto& x = m_stations->EntryAt(a);
    const auto& y = m_stations->EntryAt(b);
    switch (m_column) {
        case StationListModel::kStation:
            return m_collator.compare(x.row.call, y.row.call);
        case StationListModel::kId:
            return m_collator.compare(StationListModel::SymbolName(x.iconIndex),
                                      StationListModel::SymbolName(y.iconIndex));
        case StationListModel::kType:
            return CompareNumbers(x.type, y.type);
        case StationListModel::kLatitude:
            return CompareReals(x.row.latitude, y.row.latitude);
        case StationListModel::kLongitude:
            return CompareReals(x.row.longitude, y.row.longitude);
        case StationListModel::kFirstHeard:
            return CompareNumbers(x.firstSeconds, y.firstSeconds);
        case StationListModel::kLastHeard:
            return CompareNumbers(x.lastSeconds, y.lastSeconds);
        case StationListModel::kBeacon:
            return m_collator.compare(x.row.beacon, y.row.beacon);
        default:
            return 0;
    }
}

bool StationSortProxy::Before(int a, int b) const {
    int order = CompareValues(a, b);
    if (order == 0) {
        // Example: equal values in rows 3 and 5 give order -1; ascending shows 3 above 5,
        // descending 5 above 3. The tie-break means no two distinct rows ever compare equal.
        order = CompareNumbers(a, b);  // equal values: in the order they arrived
    }
    // Descending swaps the operands of the whole comparison: the exact reverse.
    return m_order == Qt::AscendingOrder ? order < 0 : order > 0;
}

void StationSortProxy::RefreshStarts() const {
    if (m_startsValid) {
        return;
    }
    // One extra entry holds the total row count: blocks of 3 and 2 rows give starts {0, 3, 5}.
    m_blockStarts.resize(m_blocks.size() + 1);
    int first = 0;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        m_blockStarts[i] = first;
        first += static_cast<int>(m_blocks[i]->rows.size());
    }
    m_blockStarts[m_blocks.size()] = first;
    m_startsValid = true;
}

int StationSortProxy::ProxyRowOf(int sourceRow) const {
    if (sourceRow < 0 || static_cast<size_t>(sourceRow) >= m_blockOf.size()) {
        // -1 for a row outside the mapping or one not shown.
        return -1;
    }
    const Block* block = m_blockOf[static_cast<size_t>(sourceRow)];
    if (!block) {
        return -1;
    }
    RefreshStarts();
    return m_blockStarts[block->position] + m_slotOf[static_cast<size_t>(sourceRow)];
}

int StationSortProxy::SourceRowAt(int proxyRow) const {
    if (proxyRow < 0 || proxyRow >= m_rowCount) {
        return -1;
    }
    RefreshStarts();
    // The last block starting at or before the row.
    const auto next = std::upper_bound(m_blockStarts.begin(), m_blockStarts.end() - 1, proxyRow);
    const auto block = static_cast<size_t>(next - m_blockStarts.begin() - 1);
    return m_blocks[block]->rows[static_cast<size_t>(proxyRow - m_blockStarts[block])];
}

int StationSortProxy::FindPlace(int sourceRow, int from, int to) const {
    // Binary search that assumes the rows in [from, to) are sorted: with values 1, 3, 5 and a new
    // 4, it probes 3 (not above, from = 2), then 5 (above, to = 2), and returns 2.
    while (from < to) {
        const int middle = from + (to - from) / 2;
        if (Before(sourceRow, SourceRowAt(middle))) {
            to = middle;
        } else {
            from = middle + 1;
        }
    }
    return from;
}

void StationSortProxy::SetBlockOf(Block& block, size_t fromSlot) {
    // Inserting or erasing shifts every later slot by one, so only rows from that slot on are
    // updated.
    for (size_t slot = fromSlot; slot < block.rows.size(); ++slot) {
        const auto row = static_cast<size_t>(block.rows[slot]);
        m_blockOf[row] = &block;
        m_slotOf[row] = static_cast<int>(slot);
    }
}

void StationSortProxy::RenumberBlocks(size_t from) {
    for (size_t i = from; i < m_blocks.size(); ++i) {
        // ProxyRowOf reads m_blockStarts by a block's position, so positions must equal indexes in
        // m_blocks.
        m_blocks[i]->position = i;
    }
    m_startsValid = false;
}

void StationSortProxy::InsertAt(int proxyRow, int sourceRow) {
    if (m_blocks.empty()) {
        // The first row into an empty order gets a new single block.
        m_blocks.push_back(std::make_unique<Block>());
        RenumberBlocks(0);
    }
    RefreshStarts();
    // The block holding the row now at `proxyRow`, or the last one for the end.
    size_t index = m_blocks.size() - 1;
    if (proxyRow < m_rowCount) {
        const auto next =
            std::upper_bound(m_blockStarts.begin(), m_blockStarts.end() - 1, proxyRow);
        index = static_cast<size_t>(next - m_blockStarts.begin() - 1);
    }
    Block& block = *m_blocks[index];
    // At the end of the order the slot equals the last block's size, so the row is appended.
    const auto slot = static_cast<size_t>(proxyRow - m_blockStarts[index]);
    block.rows.insert(block.rows.begin() + static_cast<std::ptrdiff_t>(slot), sourceRow);
    SetBlockOf(block, slot);
    ++m_rowCount;
    m_startsValid = false;
    // With 256 rows per block, a block reaching 512 rows becomes two of 256; the kept rows keep
    // their slots, so only the split-off rows get their block and slot again.
    if (block.rows.size() >= 2 * static_cast<size_t>(m_blockRows)) {
        auto split = std::make_unique<Block>();
        split->rows.assign(block.rows.begin() + m_blockRows, block.rows.end());
        block.rows.resize(static_cast<size_t>(m_blockRows));
        SetBlockOf(*split, 0);
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                        std::move(split));
        RenumberBlocks(index + 1);
    }
}

void StationSortProxy::Erase(int sourceRow) {
    // Callers make sure the row is shown; a null block here would be dereferenced.
    Block* block = m_blockOf[static_cast<size_t>(sourceRow)];
    const auto slot = static_cast<size_t>(m_slotOf[static_cast<size_t>(sourceRow)]);
    block->rows.erase(block->rows.begin() + static_cast<std::ptrdiff_t>(slot));
    SetBlockOf(*block, slot);
    // The erased row now reads as not shown.
    m_blockOf[static_cast<size_t>(sourceRow)] = nullptr;
    --m_rowCount;
    m_startsValid = false;
    // Empty blocks are dropped, so every block left holds at least one row.
    if (block->rows.empty()) {
        const size_t index = block->position;
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(index));
        RenumberBlocks(index);
    } else if (m_blocks.size() > 8 + 4 * static_cast<size_t>(m_rowCount / m_blockRows)) {
        // Removals left many small blocks: lay the same order out again.
        Rebuild(CurrentOrder());
    }
}

std::vector<int> StationSortProxy::CurrentOrder() const {
    std::vector<int> order;
    order.reserve(static_cast<size_t>(m_rowCount));
    for (const auto& block : m_blocks) {
        order.insert(order.end(), block->rows.begin(), block->rows.end());
    }
    return order;
}

// 600 rows of 256 per block give blocks of 256, 256 and 88. The mapping covers every source row;
// rows left out of `order` stay null.
void StationSortProxy::Rebuild(const std::vector<int>& order) {
    m_blocks.clear();
    const auto rows = static_cast<size_t>(m_blockRows);
    for (size_t at = 0; at < order.size(); at += rows) {
        auto block = std::make_unique<Block>();
        block->rows.assign(
            order.begin() + static_cast<std::ptrdiff_t>(at),
            order.begin() + static_cast<std::ptrdiff_t>(std::min(order.size(), at + rows)));
        m_blocks.push_back(std::move(block));
    }
    const size_t sourceRows = sourceModel() ? static_cast<size_t>(sourceModel()->rowCount()) : 0;
    // Sized to the larger of the two counts, so neither source rows nor listed rows fall outside
    // the mapping.
    m_blockOf.assign(std::max(sourceRows, order.size()), nullptr);
    m_slotOf.assign(m_blockOf.size(), 0);
    for (auto& block : m_blocks) {
        SetBlockOf(*block, 0);
    }
    m_rowCount = static_cast<int>(order.size());
    RenumberBlocks(0);
}

void StationSortProxy::SortAll() {
    // Persistent indexes, such as the selection, are noted by source row before the sort and moved
    // to their rows' new places after it, so a selected station stays selected.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> sourceRows;
    sourceRows.reserve(static_cast<size_t>(before.size()));
    for (const QModelIndex& index : before) {
        sourceRows.push_back(SourceRowAt(index.row()));
    }
    // Only rows already in the order are sorted, so a row not shown stays out.
    std::vector<int> order = CurrentOrder();
    std::sort(order.begin(), order.end(), [this](int a, int b) { return Before(a, b); });
    Rebuild(order);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        after.push_back(index(ProxyRowOf(sourceRows[static_cast<size_t>(i)]), before[i].column()));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void StationSortProxy::sort(int column, Qt::SortOrder order) {
    // Sorts at once, live or not.
    m_column = column;
    m_order = order;
    SortAll();
}

void StationSortProxy::SetLive(bool live) {
    const bool wasLive = m_live;
    m_live = live;
    // Only the change from not live to live sorts; repeated calls with true do nothing.
    if (live && !wasLive) {
        SortAll();
    }
}

void StationSortProxy::Reposition(int sourceRow) {
    const int at = ProxyRowOf(sourceRow);
    if (at < 0) {
        return;
    }
    // A row still above its next neighbour and below its previous one stays put and sends no
    // signal.
    const bool afterPrevious = at == 0 || Before(SourceRowAt(at - 1), sourceRow);
    const bool beforeNext = at == m_rowCount - 1 || Before(sourceRow, SourceRowAt(at + 1));
    if (afterPrevious && beforeNext) {
        return;
    }
    // Every other row is in order: the place is found among those above or below.
    const int destination =
        beforeNext ? FindPlace(sourceRow, 0, at) : FindPlace(sourceRow, at + 1, m_rowCount);
    // beginMoveRows counts the destination in the numbering before the move and refuses no-op
    // moves, in which case nothing is changed.
    if (!beginMoveRows(QModelIndex(), at, at, QModelIndex(), destination)) {
        return;
    }
    Erase(sourceRow);
    // Moving down, erasing the row first shifts the rows below up by one: from row 2 to
    // destination 5, it is put back at 4.
    InsertAt(destination > at ? destination - 1 : destination, sourceRow);
    endMoveRows();
}

void StationSortProxy::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                     const QList<int>& roles) {
    // Only top-level rows belong to this flat list.
    if (!topLeft.isValid() || topLeft.parent().isValid()) {
        return;
    }
    // The order can only change when live, the sort column is inside the changed range, and the
    // roles are unspecified or include raw or display data.
    const bool orderMayChange = m_live && topLeft.column() <= m_column &&
                                m_column <= bottomRight.column() &&
                                (roles.isEmpty() || roles.contains(StationListModel::RawRole) ||
                                 roles.contains(Qt::DisplayRole));
    const bool oneRow = topLeft.row() == bottomRight.row();
    if (orderMayChange && !oneRow) {
        SortAll();  // several rows at once: none can be placed among the others alone
    }
    // Contiguous source rows may lie anywhere in the shown order, so changes are passed on one row
    // at a time.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        if (orderMayChange && oneRow) {
            Reposition(row);
        }
        const int at = ProxyRowOf(row);
        if (at >= 0) {
            Q_EMIT dataChanged(index(at, topLeft.column()), index(at, bottomRight.column()), roles);
        }
    }
}

void StationSortProxy::OnRowsInserted(const QModelIndex& parent, int first, int last) {
    if (parent.isValid()) {
        return;
    }
    const int count = last - first + 1;
    // Rows at and after `first` are renumbered by the inserted count; their mapping entries move
    // with them through the vector inserts below.
    if (static_cast<size_t>(first) < m_blockOf.size()) {
        // Rows at and after `first` moved down in the source; the order stays.
        for (auto& block : m_blocks) {
            for (int& row : block->rows) {
                if (row >= first) {
                    row += count;
                }
            }
        }
    }
    // The new rows get null entries at their own source numbers, so the mapping still lines up
    // with the source.
    const auto at = m_blockOf.begin() + std::min<std::ptrdiff_t>(first, std::ssize(m_blockOf));
    m_slotOf.insert(m_slotOf.begin() + (at - m_blockOf.begin()), static_cast<size_t>(count), 0);
    m_blockOf.insert(at, static_cast<size_t>(count), nullptr);
    for (int row = first; row <= last; ++row) {
        // Each new row is placed and announced on its own; when not live it goes to the end.
        const int place = m_live ? FindPlace(row, 0, m_rowCount) : m_rowCount;
        beginInsertRows(QModelIndex(), place, place);
        InsertAt(place, row);
        endInsertRows();
    }
}

void StationSortProxy::OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    if (parent.isValid()) {
        return;
    }
    // Shown rows are taken out while the source still has them, each with its own remove signal;
    // rows not shown are skipped.
    for (int row = last; row >= first; --row) {
        const int at = ProxyRowOf(row);
        if (at < 0) {
            continue;
        }
        beginRemoveRows(QModelIndex(), at, at);
        Erase(row);
        endRemoveRows();
    }
}

void StationSortProxy::OnRowsRemoved(const QModelIndex& parent, int first, int last) {
    if (parent.isValid() || static_cast<size_t>(first) >= m_blockOf.size()) {
        return;
    }
    // After the source dropped the rows, numbers above `last` go down by the count and the removed
    // rows' mapping entries are erased.
    const int count = last - first + 1;
    for (auto& block : m_blocks) {
        for (int& row : block->rows) {
            if (row > last) {
                row -= count;
            }
        }
    }
    const auto end = std::min(m_blockOf.size(), static_cast<size_t>(last) + 1);
    m_blockOf.erase(m_blockOf.begin() + first,
                    m_blockOf.begin() + static_cast<std::ptrdiff_t>(end));
    m_slotOf.erase(m_slotOf.begin() + first, m_slotOf.begin() + static_cast<std::ptrdiff_t>(end));
}

void StationSortProxy::OnAboutToBeReset() {
    // The reset is bracketed around the source's own, so views see one reset.
    beginResetModel();
}

void StationSortProxy::OnReset() {
    // The order is rebuilt from scratch over every source row, sorted, live or not.
    std::vector<int> order(static_cast<size_t>(sourceModel()->rowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return Before(a, b); });
    Rebuild(order);
    endResetModel();
}

void StationSortProxy::OnLayoutAboutToBeChanged() {
    // Persistent proxy indexes are kept with their source indexes, which the source moves with its
    // rows during its own layout change.
    Q_EMIT layoutAboutToBeChanged();
    m_layoutProxy = persistentIndexList();
    m_layoutSource.clear();
    for (const QModelIndex& index : m_layoutProxy) {
        m_layoutSource.emplace_back(mapToSource(index));
    }
}

void StationSortProxy::OnLayoutChanged() {
    // The source's rows were rearranged: take them as they are now, sorted.
    std::vector<int> order(static_cast<size_t>(sourceModel()->rowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return Before(a, b); });
    Rebuild(order);
    QModelIndexList after;
    for (const QPersistentModelIndex& source : m_layoutSource) {
        // Each saved source index, now at its row's new place, is mapped back to the new shown
        // order.
        after.push_back(mapFromSource(source));
    }
    changePersistentIndexList(m_layoutProxy, after);
    m_layoutProxy.clear();
    m_layoutSource.clear();
    Q_EMIT layoutChanged();
}

QModelIndex StationSortProxy::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || !sourceModel()) {
        return {};
    }
    const int row = SourceRowAt(proxyIndex.row());
    // The column passes through unchanged; only rows are reordered.
    return row < 0 ? QModelIndex() : sourceModel()->index(row, proxyIndex.column());
}

QModelIndex StationSortProxy::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid() || sourceIndex.parent().isValid()) {
        return {};
    }
    const int row = ProxyRowOf(sourceIndex.row());
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

QModelIndex StationSortProxy::index(int row, int column, const QModelIndex& parent) const {
    // A flat list: indexes exist only for top-level rows and columns in range.
    if (parent.isValid() || row < 0 || row >= m_rowCount || column < 0 || column >= columnCount()) {
        return {};
    }
    return createIndex(row, column);
}

QModelIndex StationSortProxy::parent(const QModelIndex& /*child*/) const {
    return {};
}

int StationSortProxy::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int StationSortProxy::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QVariant StationSortProxy::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && sourceModel()) {
        return sourceModel()->headerData(section, orientation, role);
    }
    // The vertical header takes the base model's default and is not mapped through the source.
    return QAbstractItemModel::headerData(section, orientation, role);
}

}  // namespace vuzeve
