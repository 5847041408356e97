// The main frame's part of the internet gateway: the command, the status pane and the
// connection again at start.
#include <QMessageBox>
#include <string>
#include <string_view>

#include "app/mainframe.h"
#include "app/vuzevedoc.h"
#include "aprs/stationdatabase.h"
#include "base/programversion.h"
#include "gateway/dlggateway.h"
#include "gateway/gateway.h"
#include "gateway/gatewayserver.h"

namespace vuzeve {

// Toggles the gateway. While one runs the command stops it. Otherwise the dialog asks for a server
// entry, and the gateway starts on it with failures of the first attempt reported to the operator.
void CMainFrame::OnConnectAprsServer() {
    if (m_gateway) {
        StopGateway();
        return;
    }
    DlgGateWay dialog(m_doc.GetProfile(), QString::fromLatin1(kServerFileName), this);
    if (dialog.exec() == QDialog::Accepted) {
        StartGateway(dialog.Entry(), true);
    }
    // This also runs when the dialog is cancelled, so the command's checked state always matches
    // whether a gateway exists.
    UpdateCommandStates();
}

// Does nothing while a gateway exists or when the entry does not parse. The login line carries
// MYCALL, the program's major.minor version and a filter built from the server entry and the own
// position, so ReadOwnPosition must have run first.
void CMainFrame::StartGateway(const QString& entry, bool interactive) {
    if (m_gateway) {
        return;
    }
    const auto server = ParseServerEntry(entry.toStdString());
    if (!server) {
        return;
    }
    const Profile& profile = m_doc.GetProfile();
    const ProgramVersion version = ProgramVersion::Current();
    GateWay::Target target;
    target.host = server->host;
    target.port = server->port;
    target.loginLine =
        GatewayLoginLine(profile.ReadText("SETTINGS", "MYCALL", "NOCALL"),
                         std::to_string(version.major) + "." + std::to_string(version.minor),
                         EffectiveFilter(*server, m_ownLatitude, m_ownLongitude));

    // The gateway hands over each frame in its parts: the decoder need not cut the text.
    m_gateway = std::make_unique<GateWay>(m_doc.GetClock(),
                                          [this](std::string_view text, const MonitorFrame& frame) {
                                              // Frames from the internet reach the document
                                              // through the same OnMonitoredFrame call used for
                                              // monitored frames.
                                              m_doc.OnMonitoredFrame(frame, text, 0, 1);
                                          });
    m_gateway->SetLookAhead([this](std::string_view farSource, std::string_view nearSource) {
        m_doc.GetStations().LookAhead(farSource, nearSource);
    });
    // The scale is set before Connect so that the very first attempt already uses the scaled
    // delays and time-outs.
    m_gateway->SetTimeScale(m_gatewayTimeScale);
    connect(m_gateway.get(), &GateWay::StatusChanged, this, &CMainFrame::UpdateGatewayText);
    if (interactive) {
        // In the gateway's context: a gateway stopped before the news arrives tells nothing.
        connect(m_gateway.get(), &GateWay::FirstAttemptFailed, m_gateway.get(), [this] {
            QMessageBox box(QMessageBox::Information, QStringLiteral("TEST"),
                            QStringLiteral("ERROR CONNECTING"), QMessageBox::Ok, this);
            box.exec();
        });
    }
    m_gateway->Connect(std::move(target));
    // Storing GATEWAYON as 1 lets RestoreGateway connect again at the next start.
    m_doc.GetProfile().WriteInt("STATUS", "GATEWAYON", 1);
    UpdateCommandStates();
    UpdateGatewayText();
}

void CMainFrame::StopGateway() {
    if (!m_gateway) {
        return;
    }
    // Destroying the gateway also removes its connections, so no error box or status update can
    // arrive for it afterwards.
    m_gateway.reset();
    // Clearing the flag means a program closed with the gateway off starts without it.
    m_doc.GetProfile().WriteInt("STATUS", "GATEWAYON", 0);
    UpdateCommandStates();
    UpdateGatewayText();
}

// Reconnects without the error box, and only when GATEWAYON is nonzero and a stored entry exists;
// an empty entry leaves the gateway off even with the flag set.
void CMainFrame::RestoreGateway() {
    const Profile& profile = m_doc.GetProfile();
    if (profile.ReadInt("STATUS", "GATEWAYON", 0) == 0) {
        return;
    }
    const std::string entry = profile.ReadText("STATUS", "RERAZADOR", "");
    if (!entry.empty()) {
        StartGateway(QString::fromStdString(entry), false);
    }
}

// The pane shows one of four things: off, connecting, connected with the server's login reply when
// there is one, or a countdown to the next retry.
void CMainFrame::UpdateGatewayText() {
    if (!m_gateway) {
        m_gatewayTimer.stop();
        m_gatewayPane->setText(tr("Internet: off"));
        m_gatewayPane->setToolTip(QString());
        return;
    }
    const GateWay::Target& target = m_gateway->GetTarget();
    const QString where = QString::fromStdString(target.host) + u':' + QString::number(target.port);
    const GateWay::Status status = m_gateway->GetStatus();
    QString text;
    switch (status.state) {
        case GateWay::State::Idle:
        case GateWay::State::Connecting:
            text = tr("Internet: connecting to %1").arg(where);
            break;
        case GateWay::State::Connected:
            text =
                status.loginReply.empty()
                    ? tr("Internet: %1").arg(where)
                    : tr("Internet: %1, %2").arg(where, QString::fromStdString(status.loginReply));
            break;
        case GateWay::State::Waiting: {
            // Rounds the remaining time up to whole seconds so a pending retry never shows 0 s.
            // For example, 1500 ms gives (1500+999)/1000 = 2 s, 1 ms gives 1 s, and a negative
            // remainder is clamped to 0 s.
            const int seconds = (std::max(0, m_gateway->RetryRemainingMs()) + 999) / 1000;
            text =
                status.connections == 0
                    ? tr("Internet: cannot connect to %1, retry in %2 s").arg(where).arg(seconds)
                    : tr("Internet: connection to %1 lost, retry in %2 s").arg(where).arg(seconds);
            break;
        }
    }
    if (status.state == GateWay::State::Waiting) {
        // The timer is started only when it is not already running: restarting it on every update
        // would keep pushing back its next tick.
        if (!m_gatewayTimer.isActive()) {
            m_gatewayTimer.start();
        }
    } else {
        m_gatewayTimer.stop();
    }
    m_gatewayPane->setText(text);
    // The tool tip carries the gateway's last error text in every state.
    m_gatewayPane->setToolTip(QString::fromStdString(status.lastError));
}

}  // namespace vuzeve
