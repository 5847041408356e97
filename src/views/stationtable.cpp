#include "views/stationtable.h"

#include <QAccessible>
#include <QHeaderView>
#include <algorithm>

namespace vuzeve {

namespace {

// More changed stripes than this are repainted as the whole viewport.
constexpr size_t kMaxPendingStripes = 32;

}  // namespace

StationTable::StationTable(QWidget* parent) : QTableView(parent) {
    verticalHeader()->hide();
    // Uniform rows: the view never measures 50 000 rows one by one, and a moved row
    // changes the place of no row but those between its old and new place.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    disconnect(verticalHeader(), &QHeaderView::sectionCountChanged, this, nullptr);
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this,
            &StationTable::OnRowCountChanged);
    m_interval.setSingleShot(true);
    m_interval.setInterval(kRepaintMs);
    connect(&m_interval, &QTimer::timeout, this, [this] {
        if (m_pendingLayout || m_pendingAll || !m_pendingRows.empty()) {
            RepaintPending();
            m_interval.start();  // changes keep coming: keep gathering them
        }
    });
}

void StationTable::setModel(QAbstractItemModel* model) {
    if (QAbstractItemModel* old = this->model()) {
        disconnect(old, &QAbstractItemModel::rowsMoved, this, &StationTable::OnRowsMoved);
    }
    QTableView::setModel(model);
    if (model) {
        // The general handling of a move lays out all rows again and repaints everything,
        // and the row header walks all its sections for it. With rows of one height neither
        // has anything to do: a move only shifts the rows between its two places.
        disconnect(model, &QAbstractItemModel::rowsMoved, this, nullptr);
        disconnect(model, &QAbstractItemModel::rowsAboutToBeMoved, verticalHeader(), nullptr);
        disconnect(model, &QAbstractItemModel::rowsMoved, verticalHeader(), nullptr);
        connect(model, &QAbstractItemModel::rowsMoved, this, &StationTable::OnRowsMoved);
    }
}

std::pair<int, int> StationTable::VisibleRows() const {
    if (!model() || !isVisible()) {
        return {0, -1};
    }
    const int first = rowAt(0);
    if (first < 0) {
        return {0, -1};
    }
    int last = rowAt(viewport()->height() - 1);
    if (last < 0) {
        last = model()->rowCount(rootIndex()) - 1;
    }
    return {first, last};
}

void StationTable::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
    if (QAccessible::isActive() || topLeft.parent() != rootIndex()) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const auto [top, bottom] = VisibleRows();
    const int first = std::max(top, topLeft.row());
    const int last = std::min(bottom, bottomRight.row());
    if (first <= last) {
        RequestRepaint(first, last);
    }
}

void StationTable::OnRowsMoved(const QModelIndex& parent, int start, int end,
                               const QModelIndex& /*destination*/, int row) {
    if (parent != rootIndex()) {
        scheduleDelayedItemsLayout();
        return;
    }
    // Rows from the lower of the two places to the higher one change; no other.
    const int low = std::min(start, row);
    const int high = std::max(end, row);
    const auto [top, bottom] = VisibleRows();
    if (low <= bottom && high >= top) {
        RequestRepaint(-1, -1);
    }
}

void StationTable::OnRowCountChanged() {
    m_pendingLayout = true;
    RequestRepaint(-1, -1);
}

void StationTable::RequestRepaint(int first, int last) {
    if (first < 0 || m_pendingRows.size() >= kMaxPendingStripes) {
        m_pendingAll = true;
        m_pendingRows.clear();
    } else if (!m_pendingAll) {
        m_pendingRows.emplace_back(first, last);
    }
    if (!m_interval.isActive()) {
        RepaintPending();  // the first change after a quiet spell shows at once
        m_interval.start();
    }
}

void StationTable::RepaintPending() {
    QWidget* area = viewport();
    if (m_pendingLayout) {
        m_pendingLayout = false;
        doItemsLayout();  // the scroll bars' ranges, and all of the viewport repainted
    } else if (m_pendingAll) {
        area->update();
    } else {
        // Whole stripes: columns may have been moved, so the changed ones may lie anywhere.
        for (const auto& [first, last] : m_pendingRows) {
            const int y = rowViewportPosition(first);
            area->update(0, y, area->width(), rowViewportPosition(last) + rowHeight(last) - y);
        }
    }
    m_pendingAll = false;
    m_pendingRows.clear();
}

}  // namespace vuzeve
