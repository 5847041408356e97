#pragma once

#include <QWidget>
#include <memory>
#include <string_view>

#include "aprs/dxframesink.h"

namespace vuzeve {

class CSortListCtrl;
class CVuzeveDoc;
class DxListModel;
class DxSpotStore;

// The DX cluster spots heard on the air, newest last, sortable by any column. It owns the
// spot store for the whole run ("DxCluster.dat" in the document's data folder) and takes
// the "DX" frames the decoder hands on.
class DxListView : public QWidget, public DxFrameSink {
    Q_OBJECT
public:
    // The list's control id: its key for the column widths in section "ListCtrls".
    static constexpr int kListId = 10002;
    static constexpr const char* kColumns =
        "Station,100;Frequency,100;Info,200;GMT,80;Author,100;Heard By,100";

    // Loads the spots.
    explicit DxListView(CVuzeveDoc& doc, QWidget* parent = nullptr);
    // Saves the column widths and the spots.
    ~DxListView() override;

    // DxFrameSink: a monitored frame whose information field begins with "DX".
    void OnDxFrame(std::string_view info, std::string_view source) override;
    // Writes "DxCluster.dat" now (temporary file, then rename); false when that failed.
    bool SaveSpots();

    DxSpotStore& Store() { return *m_store; }
    DxListModel& Model() { return *m_model; }
    CSortListCtrl* List() const { return m_list; }

private:
    CVuzeveDoc& m_doc;
    // The model goes before the store it listens to.
    std::unique_ptr<DxSpotStore> m_store;
    std::unique_ptr<DxListModel> m_model;
    CSortListCtrl* m_list = nullptr;
};

}  // namespace vuzeve
