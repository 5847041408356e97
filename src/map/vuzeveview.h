#pragma once

#include <QString>
#include <QWidget>

namespace vuzeve {

class CVuzeveDoc;

// A map view: one calibrated map picture with the stations drawn on it.
class CVuzeveView : public QWidget {
    Q_OBJECT
public:
    CVuzeveView(CVuzeveDoc& doc, QWidget* parent = nullptr);

    // Loads the named map picture with its calibration.
    bool LoadMap(const QString& path);
    // The full path of the current map picture, or empty.
    QString MapName() const { return m_mapName; }
    // The view is about to be hidden: close the first-time balloon.
    void HideBalloon() {}
    // Called once after creation.
    void OnInitialUpdate() {}

private:
    CVuzeveDoc& m_doc;
    QString m_mapName;
};

}  // namespace vuzeve
