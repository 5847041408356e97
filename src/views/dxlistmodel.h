#pragma once

#include <QAbstractTableModel>
#include <QString>

#include "views/dxspotstorelistener.h"

namespace vuzeve {

class DxSpotStore;
struct DxSpot;

// The DX list's rows over the spot store: one row per spot, in store order (newest last),
// following the store row by row.
class DxListModel : public QAbstractTableModel, private DxSpotStoreListener {
    Q_OBJECT
public:
    enum Column { kStation, kFrequency, kInfo, kGmt, kAuthor, kHeardBy, kColumnCount };

    explicit DxListModel(DxSpotStore& store, QObject* parent = nullptr);
    ~DxListModel() override;

    // The text of one cell.
    static QString CellText(const DxSpot& spot, int column);
    // What a frequency sorts by: its leading number (kHz as clusters send it); texts that do
    // not begin with a number sort after all others.
    static double FrequencyKey(const DxSpot& spot);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // DxSpotStoreListener
    void OnSpotAboutToBeAppended(size_t index) override;
    void OnSpotAppended(size_t index) override;
    void OnSpotsAboutToBeRemoved(size_t first, size_t last) override;
    void OnSpotsRemoved(size_t first, size_t last) override;
    void OnSpotsAboutToBeReset() override;
    void OnSpotsReset() override;

    DxSpotStore& m_store;
};

}  // namespace vuzeve
