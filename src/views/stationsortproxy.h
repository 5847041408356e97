#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

namespace vuzeve {

class StationListModel;

// Sorts the station list by one column: calls, symbol names and beacons as text in the
// user's language, type codes, latitudes and longitudes as numbers, heard times as times.
// The current order is kept while stations arrive and change (dynamic sorting).
class StationSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit StationSortProxy(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const StationListModel* m_stations = nullptr;
    QCollator m_collator;
};

}  // namespace vuzeve
