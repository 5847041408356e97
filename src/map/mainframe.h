#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>

#include "engine/pesocket.h"

class QMenu;

namespace vuzeve {

class CVuzeveDoc;
class CVuzeveView;

// The program's main window: menus, tool bar, the tab strip with one tab per view of the
// document, the status bar with station count, mouse position, distance, link state and
// the transmit and receive lamps, and the one-minute timer that drives the document.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kMinuteTimerMs = 60000;
    static constexpr int kLampMs = 1000;

    explicit CMainFrame(CVuzeveDoc& doc, int minuteTickMs = kMinuteTimerMs);
    ~CMainFrame() override;

    // The map view created with the frame.
    CVuzeveView& FirstMapView() { return *m_firstMapView; }

    // Tab strip, used by the document.
    int AddTab(const QString& text);
    void SetTabText(int index, const QString& text);
    void SelectTab(int index);  // without notification
    int SelectedTab() const { return m_tabs->currentIndex(); }
    int TabCount() const { return m_tabs->count(); }
    QString TabText(int index) const { return m_tabs->tabText(index); }
    void DeleteTab(int index);

    // The document's views live in one stack; the tab strip chooses.
    void AddViewWidget(QWidget* view);
    void ShowView(QWidget* view);

    // Lamps.
    void SetRxLamp(bool on);
    void SetTxLamp(bool on);
    bool RxLampOn() const { return m_rxOn; }
    bool TxLampOn() const { return m_txOn; }

    // Called once after the document is set up: wires the document's signals.
    void AttachDocument();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateStatusBar();
    void OnTabChanged(int index);
    void OnLinkStateChanged(PESocket::LinkState state);
    void UpdateLinkText();
    void UpdateMonitorMenu();

    CVuzeveDoc& m_doc;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    CVuzeveView* m_firstMapView = nullptr;
    QLabel* m_infoPane = nullptr;
    QLabel* m_distancePane = nullptr;
    QLabel* m_positionPane = nullptr;
    QLabel* m_linkPane = nullptr;
    QLabel* m_txPane = nullptr;
    QLabel* m_rxPane = nullptr;
    QMenu* m_monitorMenu = nullptr;
    QTimer m_minuteTimer;
    QTimer m_rxTimer;
    QTimer m_txTimer;
    QTimer m_linkTimer;
    bool m_rxOn = false;
    bool m_txOn = false;
    bool m_closed = false;
};

}  // namespace vuzeve
