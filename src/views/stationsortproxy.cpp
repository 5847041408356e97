#include "views/stationsortproxy.h"

#include "views/stationlistmodel.h"

namespace vuzeve {

StationSortProxy::StationSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(true);
    setSortRole(StationListModel::RawRole);
    // Alphabetical as people read it, in every locale (also "C"): letter case does not count.
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

void StationSortProxy::setSourceModel(QAbstractItemModel* model) {
    m_stations = qobject_cast<const StationListModel*>(model);
    QSortFilterProxyModel::setSourceModel(model);
}

bool StationSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (m_stations == nullptr) {
        return QSortFilterProxyModel::lessThan(left, right);
    }
    // Straight to the rows' raw values: sorting 50 000 stations must not build a QVariant
    // per comparison.
    const auto& a = m_stations->EntryAt(left.row());
    const auto& b = m_stations->EntryAt(right.row());
    switch (left.column()) {
        case StationListModel::kStation:
            return m_collator.compare(a.row.call, b.row.call) < 0;
        case StationListModel::kId:
            return m_collator.compare(StationListModel::SymbolName(a.iconIndex),
                                      StationListModel::SymbolName(b.iconIndex)) < 0;
        case StationListModel::kType:
            return a.type < b.type;
        case StationListModel::kLatitude:
            return a.row.latitude < b.row.latitude;
        case StationListModel::kLongitude:
            return a.row.longitude < b.row.longitude;
        case StationListModel::kFirstHeard:
            return a.firstSeconds < b.firstSeconds;
        case StationListModel::kLastHeard:
            return a.lastSeconds < b.lastSeconds;
        case StationListModel::kBeacon:
            return m_collator.compare(a.row.beacon, b.row.beacon) < 0;
        default:
            return false;
    }
}

}  // namespace vuzeve
