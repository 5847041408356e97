#pragma once

#include <QWidget>

namespace vuzeve {

class CVuzeveDoc;

// The list of every station in the database, sortable by column.
class StationListView : public QWidget {
    Q_OBJECT
public:
    StationListView(CVuzeveDoc& doc, QWidget* parent = nullptr);

    // The port names have changed (engine port information).
    void OnPortsChanged();

private:
    CVuzeveDoc& m_doc;
};

}  // namespace vuzeve
