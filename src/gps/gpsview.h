#pragma once

#include <QWidget>

namespace vuzeve {

class CVuzeveDoc;

// The GPS view: the serial GPS receiver's latest fix and the moving-station beacon.
// Opened and closed as a tab by the View menu's "GPS View".
class GPSView : public QWidget {
    Q_OBJECT
public:
    GPSView(CVuzeveDoc& doc, QWidget* parent = nullptr);

    // Called once after creation.
    void OnInitialUpdate() {}

private:
    CVuzeveDoc& m_doc;
};

}  // namespace vuzeve
