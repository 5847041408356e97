#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/systemtime.h"

namespace vuzeve {

// What the station list shows of one station: a copy taken when the database reports the
// station added or updated, so painting and sorting never reach into the database.
struct StationRow {
    int id = 0;
    QString call;
    int symbolTable = '/';
    int symbolCode = '/';
    double latitude = 0.0;
    double longitude = 0.0;
    SystemTime firstHeard;
    SystemTime lastHeard;
    QString beacon;
};

// The station database as a table: one row per station, in the order the database
// reported them. Rows follow the database's notifications one by one (added, updated,
// removed, cleared); nothing is rebuilt wholesale. Sorting is done by StationSortProxy on
// the raw values (RawRole).
class StationListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        kStation = 0,
        kId,
        kType,
        kLatitude,
        kLongitude,
        kFirstHeard,
        kLastHeard,
        kBeacon,
        kColumnCount
    };
    enum Role {
        RawRole = Qt::UserRole + 1,  // number, time (seconds) or text for sorting
        StationIdRole,
        IconIndexRole,  // index in the symbol image strip: 0..93 primary, 94..187 alternate
    };

    // One row as the model keeps it, with the values derived from the symbol.
    struct Entry {
        StationRow row;
        int type = 0;  // the symbol's station type, as the Type column shows it
        int iconIndex = -1;
        int64_t firstSeconds = 0;
        int64_t lastSeconds = 0;
    };

    explicit StationListModel(QObject* parent = nullptr);

    // Replaces all rows (after the database was loaded).
    void ResetStations(std::vector<StationRow> rows);
    // A station came into the database: one row at the end.
    void AddStation(StationRow row);
    // A station changed: its row is replaced (added when unknown).
    void UpdateStation(StationRow row);
    // A station left the database: exactly its row goes.
    void RemoveStation(int id);
    void ClearStations();

    // The row of a station id, or -1. Constant time.
    int RowOfStation(int id) const;
    int StationIdAt(int row) const;
    const Entry& EntryAt(int row) const { return m_entries[static_cast<size_t>(row)]; }

    // The column titles and creation widths.
    static QString ColumnTitle(int column);
    static int ColumnWidth(int column);
    // The symbol's name by its image index (empty for -1).
    static const QString& SymbolName(int iconIndex);
    // The symbol's picture for the list (16 × 16).
    static QIcon SymbolIcon(int symbolTable, int symbolCode);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    static Entry MakeEntry(StationRow row);

    std::vector<Entry> m_entries;
    std::unordered_map<int, int> m_rowOf;  // station id → row
};

}  // namespace vuzeve
