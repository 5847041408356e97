#pragma once

#include <QPoint>
#include <QTableView>
#include <QWidget>

#include "views/stationtable.h"

namespace vuzeve {

class CVuzeveDoc;
class StationListModel;
class StationSortProxy;

// The list of every station in the database, one row each with its symbol, sortable by
// any column, with the station's details and deletion on its context menu. The rows follow
// the database live (the document feeds Model() from the database's notifications).
//
// While its tab is not shown, changed stations are not moved to their sorted places one by
// one (each move costs a pass over all rows); showing the tab sorts the list once.
class StationListView : public QWidget {
    Q_OBJECT
public:
    // The list's control id: its key for the column widths in section "ListCtrls".
    static constexpr int kListId = 10001;

    StationListView(CVuzeveDoc& doc, QWidget* parent = nullptr);
    // Saves the column widths.
    ~StationListView() override;

    StationListModel* Model() const { return m_model; }
    StationSortProxy* Proxy() const { return m_proxy; }
    StationTable* Table() const { return m_table; }

    // Sorts as a click on the header of `column` does: the same column again turns the
    // order round, another column starts ascending.
    void SortByColumn(int column);
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_ascending; }

    // The station shown in row `row` of the list (in the current order), or 0.
    int StationAtRow(int row) const;
    // Opens the detail dialog of a station (double-click, "Details").
    void OpenDetails(int stationId);
    // Opens the most detailed map that holds the station in a new map view ("Find Best Map").
    void FindBestMap(int stationId);
    // Deletes a station from the database ("Delete"): exactly that station.
    void DeleteStation(int stationId);
    // "Alarm": whether the station is marked, and the mark turned over.
    bool IsAlarmSet(int stationId) const;
    void ToggleAlarm(int stationId);
    // "Send Message": the Msg tab, addressed to the station.
    void SendMessageTo(int stationId);

    // The width a column starts with: the list's own widths, widened for fonts broader
    // than the small dialog font they were chosen for.
    int CreationWidth(int column) const;
    void LoadColumnWidths();
    void SaveColumnWidths();

    // The port names have changed (engine port information).
    void OnPortsChanged();

protected:
    bool event(QEvent* event) override;

private:
    void ShowStationMenu(const QPoint& position);

    CVuzeveDoc& m_doc;
    StationListModel* m_model;
    StationSortProxy* m_proxy;
    StationTable* m_table;
    int m_sortColumn = 0;
    bool m_ascending = true;
};

}  // namespace vuzeve
