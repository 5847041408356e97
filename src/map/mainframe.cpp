/*
 * Builds the main window: a tab strip above a stack of view widgets, the menus, and a status bar
 * whose lamps and link text follow the document. The document drives the tabs through AddTab,
 * SelectTab and DeleteTab, which do not report back; only a tab the user picks reaches the
 * document, through OnTabChanged. AttachDocument must run once the document is ready, so that
 * decoded and sent frames light the lamps, single-shot timers put them out, and link and port
 * changes refresh the status bar and Monitor menu.
 */
#include "map/mainframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/programversion.h"
#include "app/vuzevedoc.h"
#include "map/vuzeveview.h"
#include "views/monitorview.h"

namespace vuzeve {

namespace {

QPixmap Lamp(const QColor& colour) {
    // A 14 x 14 transparent square; the 11-pixel circle starts at 1.5 so its 1-pixel outline is
    // centred on whole pixels when antialiased.
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    return pixmap;
}

}  // namespace

CMainFrame::CMainFrame(CVuzeveDoc& doc, int minuteTickMs) : m_doc(doc) {
    setWindowTitle(QStringLiteral("Vuzeve"));
    resize(1100, 750);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new QTabBar(central);
    m_tabs->setObjectName(QStringLiteral("viewTabs"));
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);
    m_stack = new QStackedWidget(central);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    setCentralWidget(central);

    CreateMenus();
    CreateStatusBar();

    m_firstMapView = new CVuzeveView(m_doc);
    // Five fixed tabs at indexes 0 to 4; index 4 ("Untitled") is selected below.
    for (const char* text : {"Monitor", "Stations", "DXcluster", "Msg", "Untitled"}) {
        AddTab(QString::fromLatin1(text));
    }
    SelectTab(4);
    // Connected only after the first selection (which SelectTab blocks anyway), so the document is
    // not asked to activate a view while the frame is still being built.
    connect(m_tabs, &QTabBar::currentChanged, this, &CMainFrame::OnTabChanged);

    m_minuteTimer.setInterval(minuteTickMs);
    connect(&m_minuteTimer, &QTimer::timeout, this, [this] { m_doc.OnMinuteTick(); });
    m_minuteTimer.start();

    // Each lamp goes out kLampMs after it was last lit; restarting the timer on a new frame keeps
    // the lamp lit.
    m_rxTimer.setSingleShot(true);
    connect(&m_rxTimer, &QTimer::timeout, this, [this] { SetRxLamp(false); });
    m_txTimer.setSingleShot(true);
    connect(&m_txTimer, &QTimer::timeout, this, [this] { SetTxLamp(false); });
    // Runs only while the link is reconnecting (see OnLinkStateChanged), refreshing the retry
    // countdown each second.
    m_linkTimer.setInterval(1000);
    connect(&m_linkTimer, &QTimer::timeout, this, &CMainFrame::UpdateLinkText);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* exit = file->addAction(tr("E&xit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    m_monitorMenu = view->addMenu(tr("Monitor"));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* about = help->addAction(tr("About"));
    connect(about, &QAction::triggered, this, [this] {
        const ProgramVersion v = ProgramVersion::Current();
        QMessageBox::about(this, QStringLiteral("Vuzeve"),
                           QStringLiteral("Vuzeve Ver %1.%2").arg(v.major).arg(v.minor));
    });
}

void CMainFrame::CreateStatusBar() {
    m_infoPane = new QLabel(this);
    m_infoPane->setMinimumWidth(120);
    m_distancePane = new QLabel(this);
    m_distancePane->setMinimumWidth(220);
    m_positionPane = new QLabel(this);
    m_positionPane->setMinimumWidth(220);
    m_linkPane = new QLabel(this);
    m_linkPane->setObjectName(QStringLiteral("linkPane"));
    m_txPane = new QLabel(this);
    m_txPane->setToolTip(tr("Transmit"));
    m_rxPane = new QLabel(this);
    m_rxPane->setToolTip(tr("Receive"));
    statusBar()->addWidget(m_infoPane);
    statusBar()->addWidget(m_distancePane);
    statusBar()->addWidget(m_positionPane);
    // Permanent widgets sit on the right and, unlike the three panes added above, are not hidden
    // by temporary status messages.
    statusBar()->addPermanentWidget(m_linkPane);
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("TX"), this));
    statusBar()->addPermanentWidget(m_txPane);
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("RX"), this));
    statusBar()->addPermanentWidget(m_rxPane);
    SetTxLamp(false);
    SetRxLamp(false);
}

void CMainFrame::AttachDocument() {
    // Each decoded station lights the receive lamp and restarts its timer.
    connect(&m_doc, &CVuzeveDoc::StationDecoded, this, [this] {
        SetRxLamp(true);
        m_rxTimer.start(kLampMs);
    });
    connect(&m_doc, &CVuzeveDoc::FrameTransmitted, this, [this] {
        SetTxLamp(true);
        m_txTimer.start(kLampMs);
    });
    connect(&m_doc, &CVuzeveDoc::LinkStateChanged, this, &CMainFrame::OnLinkStateChanged);
    connect(&m_doc, &CVuzeveDoc::PortsChanged, this, &CMainFrame::UpdateMonitorMenu);
    // Fills the link pane at once instead of waiting for the first state change.
    UpdateLinkText();
}

int CMainFrame::AddTab(const QString& text) {
    return m_tabs->addTab(text);
}

void CMainFrame::SetTabText(int index, const QString& text) {
    m_tabs->setTabText(index, text);
}

void CMainFrame::SelectTab(int index) {
    // Blocking currentChanged keeps OnTabChanged, and with it ActivateView, from firing when the
    // document itself changes the tab.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(index);
}

void CMainFrame::DeleteTab(int index) {
    // Removing the current tab moves the selection; blocking signals keeps that move from
    // activating a view in the document.
    const QSignalBlocker block(m_tabs);
    m_tabs->removeTab(index);
}

void CMainFrame::AddViewWidget(QWidget* view) {
    m_stack->addWidget(view);
}

void CMainFrame::ShowView(QWidget* view) {
    m_stack->setCurrentWidget(view);
    view->show();
}

void CMainFrame::OnTabChanged(int index) {
    m_doc.ActivateView(index);
}

void CMainFrame::SetRxLamp(bool on) {
    m_rxOn = on;
    m_rxPane->setPixmap(Lamp(on ? QColor(0, 200, 0) : QColor(60, 80, 60)));
}

void CMainFrame::SetTxLamp(bool on) {
    m_txOn = on;
    m_txPane->setPixmap(Lamp(on ? QColor(230, 30, 30) : QColor(80, 60, 60)));
}

void CMainFrame::OnLinkStateChanged(PESocket::LinkState state) {
    // The once-a-second refresh is needed only for the countdown shown while reconnecting.
    if (state == PESocket::LinkState::Reconnecting) {
        m_linkTimer.start();
    } else {
        m_linkTimer.stop();
    }
    UpdateLinkText();
}

void CMainFrame::UpdateLinkText() {
    const PESocket* socket = m_doc.GetSocket();
    if (socket == nullptr) {
        m_linkPane->setText(tr("Engine: not connected"));
        return;
    }
    const QString where = socket->Host() + u':' + QString::number(socket->Port());
    switch (socket->State()) {
        case PESocket::LinkState::Connected:
            m_linkPane->setText(tr("Engine: %1").arg(where));
            break;
        case PESocket::LinkState::Connecting:
            m_linkPane->setText(tr("Engine: connecting to %1").arg(where));
            break;
        case PESocket::LinkState::Reconnecting: {
            const int ms = socket->RetryRemainingMs();
            // A negative remaining time means no countdown, so the host is shown instead;
            // otherwise milliseconds round up to seconds: 1 ms and 1000 ms show 1 s, 1001 ms shows
            // 2 s.
            m_linkPane->setText(ms >= 0
                                    ? tr("Engine: link lost, retry in %1 s").arg((ms + 999) / 1000)
                                    : tr("Engine: reconnecting to %1").arg(where));
            break;
        }
        case PESocket::LinkState::Disconnected:
            m_linkPane->setText(tr("Engine: not connected"));
            break;
    }
}

void CMainFrame::UpdateMonitorMenu() {
    // Rebuilt from scratch on every port change; each port gets a checked action whose data is 500
    // plus its index, so the third port's action holds 502.
    m_monitorMenu->clear();
    const auto& names = m_doc.Ports().Names();
    for (size_t i = 0; i < names.size(); ++i) {
        QAction* action = m_monitorMenu->addAction(QString::fromStdString(names[i]));
        action->setCheckable(true);
        action->setChecked(true);
        action->setData(500 + static_cast<int>(i));
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A later close event only accepts: the selected tab is saved and the document cleared just
    // once.
    if (!m_closed) {
        m_closed = true;
        m_doc.GetProfile().WriteInt("STATUS", "ACTIVE", SelectedTab());
        m_doc.DeleteContents();
    }
    event->accept();
}

}  // namespace vuzeve
