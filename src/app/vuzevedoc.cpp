#include "app/vuzevedoc.h"

#include <QMessageBox>
#include "app/logging.h"

#include "map/mainframe.h"
#include "map/vuzeveview.h"
#include "messaging/msgview.h"
#include "views/dxlistview.h"
#include "views/monitorview.h"
#include "views/stationlistview.h"

namespace vuzeve {

CVuzeveDoc::CVuzeveDoc(Profile& profile, Clock& clock, QObject* parent)
    : QObject(parent), m_profile(profile), m_clock(clock) {}

CVuzeveDoc::~CVuzeveDoc() {
    DeleteContents();
}

void CVuzeveDoc::AddView(QWidget* view) {
    view->setObjectName(QStringLiteral("view%1").arg(m_nNextViewId++));
    m_views.append(view);
    m_frame->AddViewWidget(view);
}

void CVuzeveDoc::OnNewDocument(CMainFrame& frame, CVuzeveView& firstMapView) {
    m_frame = &frame;
    m_pActiveView = &firstMapView;

    m_pSocket = std::make_unique<PESocket>(*this);
    connect(m_pSocket.get(), &PESocket::LinkStateChanged, this, &CVuzeveDoc::LinkStateChanged);
    connect(m_pSocket.get(), &PESocket::FrameSent, this, &CVuzeveDoc::FrameTransmitted);

    m_pMonitorView = new MonitorView(*this);
    AddView(m_pMonitorView);
    m_pStationListView = new StationListView(*this);
    AddView(m_pStationListView);
    m_pDxView = new DxListView(*this);
    AddView(m_pDxView);
    m_pMsgView = new MsgView(*this);
    AddView(m_pMsgView);
    AddView(&firstMapView);
    for (QWidget* view : std::as_const(m_views)) {
        view->setVisible(view == m_pActiveView);
    }
    m_initialised = true;

    ConnectToEngine();
}

bool CVuzeveDoc::AskRetry() {
    if (m_askRetry) {
        return m_askRetry();
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Vuzeve"),
                    QStringLiteral("Failed to connect to QEL Packet Engine\nTry again?"),
                    QMessageBox::Yes | QMessageBox::No, m_frame);
    return box.exec() == QMessageBox::Yes;
}

void CVuzeveDoc::ConnectToEngine() {
    QString host;
    quint16 port = 0;
    if (m_engineOverride) {
        host = m_engineOverride->host;
        port = m_engineOverride->port;
    } else {
        host = QString::fromStdString(m_profile.ReadText("SETTINGS", "ComputerName", "localhost"));
        port = static_cast<quint16>(m_profile.ReadInt("SETTINGS", "Port", 8000));
    }
    while (!m_pSocket->ConnectBlocking(host, port)) {
        if (!AskRetry()) {
            // Run without radio: the gateway and the GPS still feed frames in.
            m_pSocket.reset();
            return;
        }
    }
    m_pSocket->RequestPortInfo();
}

void CVuzeveDoc::DeleteContents() {
    if (m_cleanedUp) {
        return;
    }
    m_cleanedUp = true;
    if (m_pSocket) {
        m_pSocket->Shutdown();
        m_pSocket.reset();
    }
}

void CVuzeveDoc::OnPortInfo(std::string_view text) {
    m_ports.Parse(text);
    if (m_pMsgView) {
        m_pMsgView->OnPortsChanged();
    }
    if (m_pMonitorView) {
        m_pMonitorView->OnPortsChanged();
    }
    Q_EMIT PortsChanged();
}

void CVuzeveDoc::OnMonitoredFrame(std::string_view text, int port, int source) {
    Q_UNUSED(source);
    if (m_pMonitorView) {
        m_pMonitorView->AddFrame(text, port);
    }
}

void CVuzeveDoc::OnMinuteTick() {
    const int before = m_nBeaconCountdown--;
    if (before == 1) {
        m_nBeaconCountdown = m_profile.ReadInt("SETTINGS", "POSEVERY", 30);
        if (m_nBeaconCountdown != 0) {
            TxPosition();
        }
    }
}

void CVuzeveDoc::TxPosition() {}

bool CVuzeveDoc::IsConnected() const {
    return m_pSocket && m_pSocket->IsConnected();
}

void CVuzeveDoc::SendPacketUn(std::string_view data, std::string_view source,
                              std::string_view destination, std::string_view via, int port) {
    if (m_pSocket) {
        m_pSocket->SendPacketUn(data, source, destination, via, port);
    }
}

void CVuzeveDoc::ActivateView(int index) {
    if (index < 0 || index >= m_views.size()) {
        return;
    }
    QWidget* next = m_views[index];
    if (next == m_pActiveView) {
        return;
    }
    if (auto* map = GetActiveMapView()) {
        map->HideBalloon();
    }
    if (m_pActiveView) {
        m_pActiveView->setEnabled(false);
        m_pActiveView->hide();
    }
    next->setEnabled(true);
    m_frame->ShowView(next);
    next->setFocus();
    m_pActiveView = next;
}

void CVuzeveDoc::SetViewTitle(const QString& text, QWidget* view) {
    const qsizetype index = m_views.indexOf(view);
    if (index >= 0 && m_frame) {
        m_frame->SetTabText(static_cast<int>(index), text);
    }
}

CVuzeveView* CVuzeveDoc::GetActiveMapView() const {
    return qobject_cast<CVuzeveView*>(m_pActiveView.data());
}

}  // namespace vuzeve
