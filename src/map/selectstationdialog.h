#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

class QListWidget;

namespace vuzeve {

class StationDatabase;

// "Select a Station": the stations under one point of the map, to choose the one a menu
// command is meant for.
class SelectStationDialog : public QDialog {
    Q_OBJECT
public:
    SelectStationDialog(const StationDatabase& stations, const std::vector<int32_t>& ids,
                        QWidget* parent = nullptr);

    // The chosen station, or 0 when none is selected.
    int32_t SelectedId() const;

private:
    QListWidget* m_list;
};

}  // namespace vuzeve
