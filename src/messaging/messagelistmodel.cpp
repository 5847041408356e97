/*
 * Presents the message store as a table whose rows map to store indexes. m_rows holds, in
 * ascending order, the store index of each record shown. The constructor registers as a store
 * listener and fills that list. The listener callbacks keep it in step with appends, changes,
 * removals and resets by sending the matching model signals. data reads the record behind a row on
 * every call, and a filter change refills the rows, while a change of own call or colour only
 * repaints.
 */
#include "messaging/messagelistmodel.h"

#include <algorithm>

#include "messaging/messagerecord.h"
#include "messaging/messagestore.h"
#include "views/airtext.h"

namespace vuzeve {

MessageListModel::MessageListModel(MessageStore& store, QObject* parent)
    : QAbstractTableModel(parent), m_store(store) {
    // Registered before the first fill. The destructor removes the registration, so the store
    // stops calling into this model.
    m_store.AddListener(this);
    FillRows();
}

MessageListModel::~MessageListModel() {
    m_store.RemoveListener(this);
}

bool MessageListModel::Passes(const MessageRecord& record, Filter filter,
                              const std::string& ownCall) {
    switch (filter) {
        case Filter::All:
            return true;
        case Filter::Mine:
            // An exact string comparison: with an empty own call, only records with an empty
            // source or addressee pass.
            return record.source == ownCall || record.addressee == ownCall;
        case Filter::Bulletins:
            // Bulletins are recognised only by the BLN prefix on either call.
            return record.source.starts_with("BLN") || record.addressee.starts_with("BLN");
    }
    // Reached only for a Filter value outside the enum, which then passes.
    return true;
}

QString MessageListModel::CellText(const MessageRecord& record, int column) {
    switch (column) {
        case kFrom:
            return DecodeAirText(record.source);
        case kTo:
            return DecodeAirText(record.addressee);
        case kMsg:
            return DecodeAirText(record.text);
        case kSequence:
            // A number of letters shows as it came.
            return record.sequence == 0 && !record.number.empty()
                       ? QString::fromLatin1(record.number.View())
                       : QString::number(record.sequence);
        case kTime:
            // Hours and minutes are zero-padded to two digits, so 9 and 5 give 09:05.
            return QStringLiteral("%1:%2")
                .arg(record.timeFirstHeard.hour, 2, 10, QLatin1Char('0'))
                .arg(record.timeFirstHeard.minute, 2, 10, QLatin1Char('0'));
        case kPortNode:
            // The port is stored from zero and shown from one, and it is widened first so the +1
            // cannot overflow. For example, port 2 with node N shows as 3:N.
            return QString::number(static_cast<qint64>(record.port) + 1) + u':' +
                   DecodeAirText(record.node);
        default:
            return {};
    }
}

QString MessageListModel::StateText(const OwnMessageState& state) {
    using Kind = OwnMessageState::Kind;
    switch (state.kind) {
        case Kind::Pending:
            // For example, a message sent three times shows as pending 3/ followed by
            // kTransmissions.
            return QStringLiteral("pending %1/%2")
                .arg(state.transmissions)
                .arg(OwnMessageState::kTransmissions);
        case Kind::Acknowledged:
            return QStringLiteral("acked");
        case Kind::NoAnswer:
            return QStringLiteral("no answer");
        case Kind::NotOwn:
            break;
    }
    return {};
}

bool MessageListModel::IsRed(const MessageRecord& record) const {
    // Looked up by what the row shows, as a reply does: the acknowledgement marks the first
    // record with these calls and number.
    return record.source == m_ownCall &&
           m_store.IsOwnUnacknowledged(record.source, record.addressee, record.sequence);
}

void MessageListModel::SetFilter(Filter filter) {
    m_filter = filter;
    Fill();
}

void MessageListModel::SetOwnCall(const std::string& call) {
    // Only a real change repaints. The filter is not applied again, so under Mine the rows stay as
    // they are until the next Fill.
    if (call != m_ownCall) {
        m_ownCall = call;
        RepaintAll();
    }
}

void MessageListModel::SetOwnColor(const QColor& colour) {
    if (colour != m_ownColor) {
        m_ownColor = colour;
        RepaintAll();
    }
}

void MessageListModel::RepaintAll() {
    // Only the colour roles are signalled, across the whole table. With no rows there is no valid
    // index, so nothing is sent.
    if (!m_rows.empty()) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1),
                           {Qt::ForegroundRole, Qt::BackgroundRole});
    }
}

// A full reset, because a new filter can add and remove rows anywhere in the list.
void MessageListModel::Fill() {
    beginResetModel();
    FillRows();
    endResetModel();
}

// Scans every store record in order, so m_rows comes out ascending, which RowOfRecord and RowsOf
// rely on. It sends no signals itself; its callers wrap it in a reset.
void MessageListModel::FillRows() {
    m_rows.clear();
    for (size_t i = 0; i < m_store.Count(); ++i) {
        if (Passes(*m_store.At(i), m_filter, m_ownCall)) {
            m_rows.push_back(i);
        }
    }
}

const MessageRecord* MessageListModel::RecordAt(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) {
        return nullptr;
    }
    return m_store.At(m_rows[static_cast<size_t>(row)]);
}

int MessageListModel::RowOfRecord(size_t index) const {
    // A binary search over the ascending list. For example, with rows {2,5,9}, index 5 is row 1
    // and index 6 gives -1.
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), index);
    return it != m_rows.end() && *it == index ? static_cast<int>(it - m_rows.begin()) : -1;
}

int MessageListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int MessageListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant MessageListModel::data(const QModelIndex& index, int role) const {
    // Invalid indexes and child indexes are refused before m_rows is touched.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const MessageRecord* record = RecordAt(index.row());
    if (record == nullptr) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            if (index.column() == kState) {
                // The state is asked from the store each time the cell is drawn.
                return StateText(m_store.StateOf(*record));
            }
            return CellText(*record, index.column());
        case Qt::ForegroundRole:
            if (IsRed(*record)) {
                return UnacknowledgedText();
            }
            // Red rows come first. Other rows from or to the own call get the own colour, and the
            // rest keep the view's default.
            if (record->source == m_ownCall || record->addressee == m_ownCall) {
                return m_ownColor;
            }
            return {};
        case Qt::BackgroundRole:
            if (IsRed(*record)) {
                return UnacknowledgedBackground();
            }
            return {};
        default:
            return {};
    }
}

QVariant MessageListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const kTitles[kColumnCount] = {"From", "To",        "Msg",  "Sequence",
                                                      "Time", "Port/Node", "State"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount) {
        return QString::fromLatin1(kTitles[section]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void MessageListModel::OnMessageAppended(size_t index) {
    // A new record is listed whatever the filter, until the list is next filled.
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.push_back(index);
    endInsertRows();
}

void MessageListModel::OnMessageChanged(size_t index) {
    const int row = RowOfRecord(index);
    if (row >= 0) {
        // Acknowledged, one more transmission, given up, or a heard path more: colours and
        // the state follow.
        Q_EMIT dataChanged(this->index(row, 0), this->index(row, kColumnCount - 1));
    }
}

// lower_bound finds the first shown index at or after first, and upper_bound the first one after
// last. For example, rows {1,4,6,8} with store range 3..6 give rows [1,3), which hold records 4
// and 6.
std::pair<size_t, size_t> MessageListModel::RowsOf(size_t first, size_t last) const {
    const auto begin = std::lower_bound(m_rows.begin(), m_rows.end(), first);
    const auto end = std::upper_bound(begin, m_rows.end(), last);
    return {static_cast<size_t>(begin - m_rows.begin()), static_cast<size_t>(end - m_rows.begin())};
}

void MessageListModel::OnMessagesAboutToBeRemoved(size_t first, size_t last) {
    // When no removed record is shown, no removal is begun. m_removing remembers whether
    // OnMessagesRemoved must end one.
    const auto [begin, end] = RowsOf(first, last);
    m_removing = begin < end;
    if (m_removing) {
        beginRemoveRows({}, static_cast<int>(begin), static_cast<int>(end) - 1);
    }
}

void MessageListModel::OnMessagesRemoved(size_t first, size_t last) {
    // Must follow OnMessagesAboutToBeRemoved for the same range. For example, rows {1,4,6,8} with
    // store range 3..6 become {1,8} after the erase, then {1,4} after the shift.
    const auto [begin, end] = RowsOf(first, last);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(begin),
                 m_rows.begin() + static_cast<std::ptrdiff_t>(end));
    // The records behind the removed ones moved up in the store.
    const size_t removed = last - first + 1;
    for (size_t i = begin; i < m_rows.size(); ++i) {
        m_rows[i] -= removed;
    }
    if (m_removing) {
        m_removing = false;
        endRemoveRows();
    }
}

void MessageListModel::OnStoreAboutToBeReset() {
    // Begun before the store resets and ended in OnStoreReset after the rows are refilled.
    beginResetModel();
}

void MessageListModel::OnStoreReset() {
    FillRows();
    endResetModel();
}

}  // namespace vuzeve
