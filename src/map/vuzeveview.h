#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace vuzeve {

class CVuzeveDoc;

// A map view: one calibrated map picture with the stations drawn on it.
class CVuzeveView : public QWidget {
    Q_OBJECT
public:
    // What the status bar shows for the mouse over the map.
    struct CursorStatus {
        QString positionText;  // the cursor position text ("Out of Range!" off the picture)
        bool onPicture = false;
        double latitude = 0.0;  // valid while onPicture
        double longitude = 0.0;
    };

    CVuzeveView(CVuzeveDoc& doc, QWidget* parent = nullptr);

    // Loads the named map picture with its calibration.
    bool LoadMap(const QString& path);
    // The full path of the current map picture, or empty.
    QString MapName() const { return m_mapName; }
    // The view is about to be hidden: close the first-time balloon.
    void HideBalloon() {}
    // Called once after creation.
    void OnInitialUpdate() {}

    // A frame created or updated the station `stationId`; `source` 1 for the internet gateway.
    void OnStationUpdated(int stationId, int source);
    // The station is about to leave the database: forget every reference to it.
    void ForgetStation(int stationId);

    // The mouse over the map, or nothing while the mouse has not been over a picture.
    std::optional<CursorStatus> Cursor() const;

    // Command routing from the frame's menus and tool bar (ids of map/commandids.h): the
    // commands a map view serves, disabled while no map view is shown.
    static bool IsMapCommand(int id);
    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    void OnCommand(int id);

Q_SIGNALS:
    // The mouse moved over the view: the status bar reads Cursor() again.
    void CursorMoved();
    // Enabled or checked states of the view's commands changed.
    void CommandStateChanged();

private:
    CVuzeveDoc& m_doc;
    QString m_mapName;
};

}  // namespace vuzeve
