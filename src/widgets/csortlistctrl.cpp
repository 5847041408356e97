/*
 * A sortable table of text rows. Rows live either in its own item model or in a model set from
 * outside, and a sorting proxy sits between them and the view. Clicking a heading sorts by that
 * column, and a repeated click reverses the order. The proxy orders by a numeric sort-key role
 * when both cells have one, otherwise by CompareTexts. Column widths are read from and written to
 * the profile in the column-width encoding, and are saved again when the control is destroyed.
 */
#include "widgets/csortlistctrl.h"

#include <QHeaderView>

#include "base/profile.h"
#include "widgets/columnwidths.h"

namespace vuzeve {

namespace {

bool OnlyDigits(const QString& text) {
    for (QChar c : text) {
        // An empty text passes, so "" is treated as a number and LeadingNumber makes it 0.
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// The decimal number a text begins with (optional sign, digits); 0 when there is none.
double LeadingNumber(const QString& text) {
    double value = 0.0;
    qsizetype i = 0;
    // Leading spaces are skipped and digits stop at the first other character, so " -12.5" gives
    // -12.
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10.0 + (text[i].unicode() - u'0');
    }
    return negative ? -value : value;
}

bool LooksLikeDate(const QString& text) {
    // Only the exact shape "dd/mm/yyyy" passes, for example "03/11/2024".
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/') {
        return false;
    }
    return OnlyDigits(text.left(2)) && OnlyDigits(text.mid(3, 2)) && OnlyDigits(text.mid(6, 4));
}

// year * 10000 + month * 100 + day of a "dd/mm/yyyy" text.
double DateKey(const QString& text) {
    // "03/11/2024" gives 20241103, so dates sort by year, then month, then day.
    return LeadingNumber(text.mid(6, 4)) * 10000.0 + LeadingNumber(text.mid(3, 2)) * 100.0 +
           LeadingNumber(text.left(2));
}

int Compare(double a, double b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int CSortListCtrl::CompareTexts(const QString& a, const QString& b, const QCollator& collator) {
    // A sort needs a strict weak ordering: each kind is compared within itself only, and the
    // kinds keep one order between them (numbers, dates, other texts). Deciding the kind by
    // one side alone would give "123" < "abc" and "abc" < "123".
    enum Kind { kNumber, kDate, kText };
    const auto kind = [](const QString& text) {
        return OnlyDigits(text) ? kNumber : (LooksLikeDate(text) ? kDate : kText);
    };
    const Kind left = kind(a);
    const Kind right = kind(b);
    if (left != right) {
        // Different kinds always order numbers before dates before other texts.
        return left < right ? -1 : 1;
    }
    switch (left) {
        case kNumber:
            // Numbers compare by value, so "007" and "7" are equal.
            return Compare(LeadingNumber(a), LeadingNumber(b));
        case kDate:
            return Compare(DateKey(a), DateKey(b));
        case kText:
            break;
    }
    // Only texts that are neither numbers nor dates reach the collator.
    return collator.compare(a, b);
}

void CSortListCtrl::SortProxy::SetTitles(const QStringList& titles) {
    m_titles = titles;
    // The signal makes attached views fetch the new titles; an empty list emits nothing.
    if (!titles.isEmpty()) {
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, static_cast<int>(titles.size()) - 1);
    }
}

QVariant CSortListCtrl::SortProxy::headerData(int section, Qt::Orientation orientation,
                                              int role) const {
    // The proxy's own titles take precedence over the source's, so headings set by SetHeadings
    // still show over an outside model.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_titles.size()) {
        return m_titles[section];
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool CSortListCtrl::SortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant leftKey = left.data(SortKeyRole);
    const QVariant rightKey = right.data(SortKeyRole);
    // Both cells must carry a key; if only one does, the comparison falls back to their texts.
    if (leftKey.isValid() && rightKey.isValid()) {
        return leftKey.toDouble() < rightKey.toDouble();
    }
    return CompareTexts(left.data().toString(), right.data().toString(), m_collator) < 0;
}

CSortListCtrl::CSortListCtrl(int controlId, Profile& profile, QWidget* parent)
    : QTableView(parent), m_controlId(controlId), m_profile(profile) {
    m_proxy.setSourceModel(&m_items);
    // With dynamic sorting, rows added or changed in the source are put in place without sorting
    // again by hand.
    m_proxy.setDynamicSortFilter(true);
    setModel(&m_proxy);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    // The view's own sorting stays off, because heading clicks go to SortByColumn, which keeps the
    // order state.
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CSortListCtrl::SortByColumn);
}

CSortListCtrl::~CSortListCtrl() {
    SaveColumnInfo();
}

int CSortListCtrl::SetHeadings(const QString& columns) {
    QStringList titles;
    QList<int> widths;
    for (const QString& pair : columns.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype comma = pair.lastIndexOf(u',');
        titles.append(comma < 0 ? pair : pair.left(comma));
        // "Call,60;Time" gives the titles Call and Time with widths 60 and 80. Using the last
        // comma lets a title contain commas. A width that is not a number gives 0.
        widths.append(comma < 0 ? 80 : pair.mid(comma + 1).trimmed().toInt());
    }
    m_items.setColumnCount(static_cast<int>(titles.size()));
    m_items.setHorizontalHeaderLabels(titles);
    m_proxy.SetTitles(titles);
    for (int i = 0; i < widths.size(); ++i) {
        setColumnWidth(i, std::max(widths[i], 0));
    }
    return static_cast<int>(titles.size());
}

void CSortListCtrl::SetSourceModel(QAbstractItemModel* model) {
    // Passing null goes back to the control's own items, and AddItem and DeleteAllItems work only
    // then.
    m_ownItems = model == nullptr;
    m_proxy.setSourceModel(m_ownItems ? &m_items : model);
    // The current column and order are applied again to the new source.
    if (m_sortColumn >= 0) {
        m_proxy.sort(m_sortColumn, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

int CSortListCtrl::RowOfSource(int sourceRow) const {
    // A source row that has no place in the proxy maps to an invalid index, whose row is -1.
    return m_proxy.mapFromSource(m_proxy.sourceModel()->index(sourceRow, 0)).row();
}

int CSortListCtrl::SourceRow(int row) const {
    return m_proxy.mapToSource(m_proxy.index(row, 0)).row();
}

int CSortListCtrl::AddItem(const QStringList& texts) {
    if (!m_ownItems) {
        return -1;
    }
    QList<QStandardItem*> row;
    // Each cell of the row carries the same number, which ItemData reads from column 0. The
    // counter starts again at 0 after DeleteAllItems.
    const int data = m_nextItemData++;
    for (int column = 0; column < m_items.columnCount(); ++column) {
        // Missing texts leave empty cells, and texts beyond the column count are ignored.
        auto* item = new QStandardItem(column < texts.size() ? texts[column] : QString());
        item->setData(data, ItemDataRole);
        item->setEditable(false);
        row.append(item);
    }
    m_items.appendRow(row);
    return data;
}

void CSortListCtrl::DeleteAllItems() {
    if (!m_ownItems) {
        return;
    }
    m_items.removeRows(0, m_items.rowCount());
    m_nextItemData = 0;
}

QString CSortListCtrl::ItemText(int row, int column) const {
    return m_proxy.index(row, column).data().toString();
}

int CSortListCtrl::ItemData(int row) const {
    return m_proxy.index(row, 0).data(ItemDataRole).toInt();
}

void CSortListCtrl::LoadColumnInfo(QTableView& table, const Profile& profile, int controlId) {
    const auto stored = profile.ReadBinary("ListCtrls", std::to_string(controlId));
    // With nothing stored or no model, the table keeps its current widths.
    if (!stored || stored->empty() || table.model() == nullptr) {
        return;
    }
    const auto widths =
        ParseColumnWidths(*stored, static_cast<size_t>(table.model()->columnCount()));
    if (!widths) {
        return;
    }
    for (size_t i = 0; i < widths->size(); ++i) {
        // Stored widths are limited to 0 through 4000 pixels before use.
        table.setColumnWidth(static_cast<int>(i), std::clamp((*widths)[i], 0, 4000));
    }
}

void CSortListCtrl::SaveColumnInfo(const QTableView& table, Profile& profile, int controlId) {
    if (table.model() == nullptr) {
        return;
    }
    std::vector<int32_t> widths;
    for (int i = 0; i < table.model()->columnCount(); ++i) {
        widths.push_back(table.columnWidth(i));
    }
    profile.WriteBinary("ListCtrls", std::to_string(controlId), SerialiseColumnWidths(widths));
}

void CSortListCtrl::LoadColumnInfo() {
    LoadColumnInfo(*this, m_profile, m_controlId);
}

void CSortListCtrl::SaveColumnInfo() {
    SaveColumnInfo(*this, m_profile, m_controlId);
}

void CSortListCtrl::SortByColumn(int column) {
    if (column < 0 || column >= ColumnCount()) {
        return;
    }
    // Clicking the sorted column again reverses its order; a newly clicked column starts
    // ascending.
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    m_sortColumn = column;
    const Qt::SortOrder order = m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
    m_proxy.sort(column, order);
}

}  // namespace vuzeve
