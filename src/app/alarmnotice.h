#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;

namespace vuzeve {

// The bar over the views that tells of a station marked with "Alarm" heard again. It never
// blocks: the operator may look at it, go to the station on the map, or close it. There is
// one bar; a later alarm replaces what it shows, so a stream of frames piles nothing up.
class AlarmNotice : public QFrame {
    Q_OBJECT
public:
    explicit AlarmNotice(QWidget* parent = nullptr);

    // Shows (or replaces) the notice of a station.
    void Notify(int stationId, const QString& text);
    // The station of the notice shown last, or 0.
    int StationId() const { return m_stationId; }
    QString Text() const;
    QPushButton* ShowButton() const { return m_showButton; }
    QToolButton* CloseButton() const { return m_closeButton; }

Q_SIGNALS:
    // "Show on Map" was clicked (the bar has closed).
    void ShowOnMap(int stationId);

private:
    QLabel* m_text = nullptr;
    QPushButton* m_showButton = nullptr;
    QToolButton* m_closeButton = nullptr;
    int m_stationId = 0;
};

}  // namespace vuzeve
