/*
 * Shows the stations as a table backed by a vector of Entry plus a hash from station id to row.
 * The two must always agree, so every change to the vector also updates the hash, and a removal
 * renumbers the rows below it. MakeEntry computes the derived values once per change (symbol type,
 * image index, epoch seconds), so data() only formats them. Display and tooltip roles give text,
 * RawRole gives sortable values, and the decoration role gives cached icons. Every structural
 * change is wrapped in Qt's begin and end calls so attached views and proxies stay in step.
 */
#include "views/stationlistmodel.h"

#include <QDateTime>
#include <QLocale>
#include <array>

#include "aprs/symboltable.h"
#include "resources/symbolart.h"
#include "views/stationlisttext.h"

namespace vuzeve {

namespace {

// Both tables are indexed by the Column enum: entry i belongs to column i.
constexpr std::array<const char*, StationListModel::kColumnCount> kTitles = {
    "Station", "Id", "Type", "Latitude", "Longitude", "First Heard", "Last Heard", "Beacon"};
constexpr std::array<int, StationListModel::kColumnCount> kWidths = {80, 80,  50,  80,
                                                                     80, 100, 100, 300};

// "ddd,dd MMM HH:mm" in the user's language; empty for a time that names no day.
QString FormatHeard(const SystemTime& time) {
    const QDate date(time.year, time.month, time.day);
    const QTime clock(time.hour, time.minute, time.second);
    // An impossible date or time, such as month 0 in an all-zero SystemTime, yields empty text
    // rather than a made-up day.
    if (!date.isValid() || !clock.isValid()) {
        return {};
    }
    const QLocale locale;
    // The date and time are formatted separately and joined, for example "Mon,05 Feb 14:07" in an
    // English locale.
    return locale.toString(date, QStringLiteral("ddd','dd MMM")) +
           locale.toString(clock, QStringLiteral(" HH:mm"));
}

}  // namespace

StationListModel::StationListModel(QObject* parent) : QAbstractTableModel(parent) {}

QString StationListModel::ColumnTitle(int column) {
    return column >= 0 && column < kColumnCount ? QString::fromLatin1(kTitles[column]) : QString();
}

int StationListModel::ColumnWidth(int column) {
    // An out-of-range column falls back to a width of 80.
    return column >= 0 && column < kColumnCount ? kWidths[column] : 80;
}

const QString& StationListModel::SymbolName(int iconIndex) {
    // Built once. Indices 0 to kRows − 1 name the '/' table and the rest name the '\\' table, each
    // at code kFirstCode + i % kRows. So i = kRows + 1 is the alternate table's second code.
    static const std::array<QString, 2 * SymbolTable::kRows> names = [] {
        std::array<QString, 2 * SymbolTable::kRows> all;
        for (int i = 0; i < 2 * SymbolTable::kRows; ++i) {
            const int table = i < SymbolTable::kRows ? '/' : '\\';
            const std::string_view name =
                SymbolTable::Name(table, SymbolTable::kFirstCode + i % SymbolTable::kRows);
            all[static_cast<size_t>(i)] =
                QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        }
        return all;
    }();
    // An out-of-range index returns a reference to this static empty string, so the returned
    // reference stays valid.
    static const QString none;
    return iconIndex >= 0 && iconIndex < 2 * SymbolTable::kRows
               ? names[static_cast<size_t>(iconIndex)]
               : none;
}

QIcon StationListModel::SymbolIcon(int symbolTable, int symbolCode) {
    // One icon per table identifier and code: overlays differ by their identifier.
    static std::unordered_map<int, QIcon> cache;
    // The table goes in the high byte and the code in the low byte. '/' with '>' gives 0x2F3E. The
    // cache is never emptied and holds at most 65536 icons.
    const int key = (symbolTable & 0xFF) << 8 | (symbolCode & 0xFF);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QIcon icon;
        // Pixmaps at scale 1 and 2 let QIcon pick one by the screen's device pixel ratio.
        icon.addPixmap(SymbolArt::IconWithOverlay(symbolTable, symbolCode, 1.0));
        icon.addPixmap(SymbolArt::IconWithOverlay(symbolTable, symbolCode, 2.0));
        it = cache.emplace(key, icon).first;
    }
    return it->second;
}

StationListModel::Entry StationListModel::MakeEntry(StationRow row) {
    Entry entry;
    entry.type = SymbolTable::Type(row.symbolTable, row.symbolCode);
    entry.iconIndex = SymbolTable::ImageIndex(row.symbolTable, row.symbolCode);
    entry.firstSeconds = ToEpochSeconds(row.firstHeard);
    entry.lastSeconds = ToEpochSeconds(row.lastHeard);
    // The row is moved in last because the derived fields above read from it.
    entry.row = std::move(row);
    return entry;
}

void StationListModel::ResetStations(std::vector<StationRow> rows) {
    beginResetModel();
    m_entries.clear();
    m_rowOf.clear();
    m_entries.reserve(rows.size());
    for (StationRow& row : rows) {
        const int id = row.id;
        // With duplicate ids in the input, the first row wins and later ones are dropped.
        if (m_rowOf.count(id) != 0) {
            continue;
        }
        m_rowOf.emplace(id, static_cast<int>(m_entries.size()));
        m_entries.push_back(MakeEntry(std::move(row)));
    }
    endResetModel();
}

void StationListModel::AddStation(StationRow row) {
    // A known id turns an add into an update, and UpdateStation turns an unknown id into an add.
    // Each checks the opposite case, so they never call each other twice.
    if (m_rowOf.count(row.id) != 0) {
        UpdateStation(std::move(row));
        return;
    }
    const int at = static_cast<int>(m_entries.size());
    beginInsertRows(QModelIndex(), at, at);
    m_rowOf.emplace(row.id, at);
    m_entries.push_back(MakeEntry(std::move(row)));
    endInsertRows();
}

void StationListModel::UpdateStation(StationRow row) {
    const int at = RowOfStation(row.id);
    if (at < 0) {
        AddStation(std::move(row));
        return;
    }
    m_entries[static_cast<size_t>(at)] = MakeEntry(std::move(row));
    // The whole row, all columns, is reported as changed.
    Q_EMIT dataChanged(index(at, 0), index(at, kColumnCount - 1));
}

void StationListModel::RemoveStation(int id) {
    const int at = RowOfStation(id);
    if (at < 0) {
        return;
    }
    beginRemoveRows(QModelIndex(), at, at);
    m_entries.erase(m_entries.begin() + at);
    m_rowOf.erase(id);
    // Rows below moved up by one.
    for (size_t i = static_cast<size_t>(at); i < m_entries.size(); ++i) {
        m_rowOf[m_entries[i].row.id] = static_cast<int>(i);
    }
    endRemoveRows();
}

void StationListModel::ClearStations() {
    beginResetModel();
    m_entries.clear();
    m_rowOf.clear();
    endResetModel();
}

int StationListModel::RowOfStation(int id) const {
    const auto it = m_rowOf.find(id);
    return it == m_rowOf.end() ? -1 : it->second;
}

int StationListModel::StationIdAt(int row) const {
    // Rows outside the table give id 0.
    return row >= 0 && row < static_cast<int>(m_entries.size())
               ? m_entries[static_cast<size_t>(row)].row.id
               : 0;
}

int StationListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int StationListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant StationListModel::data(const QModelIndex& index, int role) const {
    // Only the row is bounds-checked here. An unknown column falls through to an empty value in
    // every role.
    if (!index.isValid() || index.row() >= static_cast<int>(m_entries.size())) {
        return {};
    }
    const Entry& entry = m_entries[static_cast<size_t>(index.row())];
    const StationRow& row = entry.row;
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
        // The tooltip shows the same text as the cell, so truncated cells can be read in full.
        case Qt::ToolTipRole:
            switch (column) {
                case kStation:
                    return row.call;
                case kId:
                    return SymbolName(entry.iconIndex);
                case kType:
                    return QString::fromLatin1(StationTypeText(entry.type));
                case kLatitude:
                    return QString::fromLatin1(FormatListLatitude(row.latitude));
                case kLongitude:
                    return QString::fromLatin1(FormatListLongitude(row.longitude));
                case kFirstHeard:
                    return FormatHeard(row.firstHeard);
                case kLastHeard:
                    return FormatHeard(row.lastHeard);
                case kBeacon:
                    return row.beacon;
                default:
                    return {};
            }
        case Qt::DecorationRole:
            // Only the station column carries the symbol icon.
            return column == kStation ? QVariant(SymbolIcon(row.symbolTable, row.symbolCode))
                                      : QVariant();
        // Raw values keep their own types (type as int, coordinates as double, times as epoch
        // seconds), so the proxy sorts them as numbers and not as text.
        case RawRole:
            switch (column) {
                case kStation:
                    return row.call;
                case kId:
                    return SymbolName(entry.iconIndex);
                case kType:
                    return entry.type;
                case kLatitude:
                    return row.latitude;
                case kLongitude:
                    return row.longitude;
                case kFirstHeard:
                    return static_cast<qlonglong>(entry.firstSeconds);
                case kLastHeard:
                    return static_cast<qlonglong>(entry.lastSeconds);
                case kBeacon:
                    return row.beacon;
                default:
                    return {};
            }
        case StationIdRole:
            return row.id;
        case IconIndexRole:
            return entry.iconIndex;
        default:
            return {};
    }
}

QVariant StationListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return ColumnTitle(section);
    }
    // Vertical headers and other roles use the base class's defaults.
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace vuzeve
