/*
 * Holds the TCP connection to the packet engine. Bytes read are fed to a FrameReassembler with
 * this object as sink, and complete frames are passed on to EngineEvents. A port-information reply
 * is answered with the monitor-on request. After a first successful connection, each loss
 * schedules a single-shot reconnect with a doubling delay, and link state changes are signalled
 * only when the state actually changes.
 */
#include "engine/pesocket.h"

#include "base/logging.h"

#include <algorithm>

namespace vuzeve {

PESocket::PESocket(EngineEvents& events, QObject* parent)
    : QObject(parent), m_events(events), m_socket(this), m_retryTimer(this) {
    m_retryTimer.setSingleShot(true);
    connect(&m_socket, &QTcpSocket::readyRead, this, &PESocket::OnReadyRead);
    connect(&m_socket, &QTcpSocket::connected, this, &PESocket::OnConnected);
    connect(&m_socket, &QTcpSocket::disconnected, this, &PESocket::OnDisconnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &PESocket::OnSocketError);
    // Each retry discards leftover bytes of the old session and aborts any half-open socket before
    // connecting again.
    connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        if (m_shuttingDown) {
            return;
        }
        qCInfo(lcEngine) << "reconnecting to" << m_host << m_port;
        ++m_attempts;
        m_reassembler.Reset();
        m_socket.abort();
        m_socket.connectToHost(m_host, m_port);
    });
}

PESocket::~PESocket() {
    m_shuttingDown = true;
    // Signals are cut first so the abort cannot call back into a half-destroyed object.
    m_socket.disconnect(this);
    m_socket.abort();
}

bool PESocket::ConnectBlocking(const QString& host, quint16 port, int timeoutMs) {
    // Host and port are kept for later reconnects.
    m_host = host;
    m_port = port;
    m_reassembler.Reset();
    m_socket.abort();
    SetState(LinkState::Connecting);
    m_socket.connectToHost(host, port);
    // A first connection that fails schedules no retry: the error handlers ignore it while
    // m_everConnected is false.
    if (!m_socket.waitForConnected(timeoutMs)) {
        qCWarning(lcEngine) << "cannot connect to" << host << port << m_socket.errorString();
        m_socket.abort();
        SetState(LinkState::Disconnected);
        return false;
    }
    return true;
}

void PESocket::RequestPortInfo() {
    Write(BuildPortInfoRequest());
}

void PESocket::SendPacketUn(std::string_view data, std::string_view source,
                            std::string_view destination, std::string_view via, int port) {
    // A negative port cannot be encoded, so the packet is dropped.
    if (!IsConnected() || port < 0) {
        return;
    }
    const auto frame =
        BuildTransmitFrame(data, source, destination, via, static_cast<uint32_t>(port));
    if (!frame) {
        qCWarning(lcEngine) << "frame too large for the engine, not sent";
        return;
    }
    Write(*frame);
    Q_EMIT FrameSent();
}

void PESocket::Shutdown() {
    // The flag is set first so the disconnect signalled during the wait does not schedule a
    // reconnect.
    m_shuttingDown = true;
    m_retryTimer.stop();
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        m_socket.disconnectFromHost();
        if (m_socket.state() != QAbstractSocket::UnconnectedState) {
            m_socket.waitForDisconnected(1000);
        }
    }
    m_socket.abort();
    SetState(LinkState::Disconnected);
}

bool PESocket::IsConnected() const {
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void PESocket::Write(const std::vector<uint8_t>& bytes) {
    if (!IsConnected()) {
        return;
    }
    // Writes made while not connected are silently dropped by the check above.
    m_socket.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

void PESocket::OnEngineFrame(const EngineFrameHeader& header, std::string_view data) {
    switch (header.kind) {
        case EngineKind::kMonitored:
        case EngineKind::kTransmitted:
            // Heard and sent frames both reach the document as engine traffic, source 0.
            m_events.OnMonitoredFrame(data, static_cast<int>(header.port), 0);
            break;
        case EngineKind::kPortInfo:
            m_events.OnPortInfo(data);
            // Monitoring is switched on only after the port reply arrives.
            Write(BuildMonitorOn());
            break;
        default:
            break;  // heard lists and unknown kinds are consumed and dropped
    }
}

void PESocket::OnReadyRead() {
    // Drain everything the socket holds; frames reach the document in stream order.
    char chunk[65536];
    for (;;) {
        const qint64 n = m_socket.read(chunk, sizeof chunk);
        // Reading stops when the socket has nothing left (0) or fails (-1).
        if (n <= 0) {
            break;
        }
        m_reassembler.Feed(
            std::span(reinterpret_cast<const uint8_t*>(chunk), static_cast<size_t>(n)), *this);
    }
}

void PESocket::OnConnected() {
    qCInfo(lcEngine) << "connected to" << m_host << m_port;
    const bool reconnect = m_everConnected;
    m_everConnected = true;
    // A successful connection restarts the backoff at the first delay.
    m_retryMs = kFirstRetryMs;
    SetState(LinkState::Connected);
    if (reconnect) {
        // A fresh engine session knows nothing of us: ask for the ports again, whose
        // answer switches monitoring back on.
        RequestPortInfo();
    }
}

void PESocket::OnDisconnected() {
    if (m_shuttingDown || !m_everConnected) {
        return;
    }
    qCWarning(lcEngine) << "engine connection lost";
    ScheduleReconnect();
}

void PESocket::OnSocketError() {
    if (m_shuttingDown || !m_everConnected) {
        return;
    }
    // A refused reconnect attempt reports an error and leaves the socket unconnected; this path
    // starts the next wait.
    if (m_socket.state() == QAbstractSocket::UnconnectedState && !m_retryTimer.isActive()) {
        ScheduleReconnect();
    }
}

void PESocket::ScheduleReconnect() {
    // While a wait is already pending, a second loss report adds no extra delay.
    if (m_retryTimer.isActive()) {
        return;
    }
    SetState(LinkState::Reconnecting);
    // m_retryScale stretches or shrinks each wait (0.5 halves it), but never below 1 ms.
    const int delay = std::max(1, static_cast<int>(m_retryMs * m_retryScale));
    m_retryTimer.start(delay);
    // The next wait doubles, up to kMaxRetryMs.
    m_retryMs = std::min(m_retryMs * 2, kMaxRetryMs);
}

void PESocket::SetState(LinkState state) {
    if (state == m_state) {
        return;
    }
    m_state = state;
    Q_EMIT LinkStateChanged(state);
}

}  // namespace vuzeve
