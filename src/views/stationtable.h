#pragma once

#include <QTableView>
#include <QTimer>
#include <utility>
#include <vector>

namespace vuzeve {

// The station list's table. Its rows all have one height and the row header is hidden, so
// a row that moves or changes alters no geometry: only the rows that show need painting.
// A general table view lays itself out again and repaints everything when any row moves
// or any row's data changes, which under a full internet feed is hundreds of times a
// second for a list of 50 000 stations. This one repaints the stripes of the changed rows
// that are on screen, and the whole viewport only when a move shifts rows that show.
//
// Repaints caused by changes are also limited to one per kRepaintMs: the first change after
// a quiet spell shows at once, later ones are gathered until the interval is over. Painting
// the rows on screen costs milliseconds, and a flood of stations heard must not turn into
// hundreds of repaints a second.
class StationTable : public QTableView {
    Q_OBJECT
public:
    static constexpr int kRepaintMs = 100;

    explicit StationTable(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // The rows on screen now: first and last (last < first when none).
    std::pair<int, int> VisibleRows() const;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    // Rows came or went: the general handling lays the view out again and repaints all of
    // it at the next turn of the event loop, for every turn that brought a station. Here the
    // layout (the scroll bar's range) and the repaint wait for the interval like any change.
    void OnRowCountChanged();
    void OnRowsMoved(const QModelIndex& parent, int start, int end, const QModelIndex& destination,
                     int row);
    // Asks for the stripes of rows [first, last] to be repainted (all of the viewport when
    // `first` is negative), now or when the interval is over. Rows, not places, are kept:
    // a scroll in between moves the stripes along; a move that shifts rows on screen asks
    // for all of it anyway.
    void RequestRepaint(int first, int last);
    void RepaintPending();

    QTimer m_interval;
    bool m_pendingLayout = false;
    bool m_pendingAll = false;
    std::vector<std::pair<int, int>> m_pendingRows;
};

}  // namespace vuzeve
