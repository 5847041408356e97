#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include "engine/engineevents.h"
#include "engine/framereassembler.h"

namespace vuzeve {

// The program's one TCP connection to the packet engine. Turns the byte stream back into
// frames, answers the port information with the request that switches monitoring on, and
// offers the one transmit operation. When a working connection breaks it reconnects by
// itself (2 s, doubling up to 30 s) and asks for the ports again.
class PESocket : public QObject, private EngineFrameSink {
    Q_OBJECT
public:
    enum class LinkState { Disconnected, Connecting, Connected, Reconnecting };
    Q_ENUM(LinkState)

    static constexpr int kFirstRetryMs = 2000;
    static constexpr int kMaxRetryMs = 30000;

    explicit PESocket(EngineEvents& events, QObject* parent = nullptr);
    ~PESocket() override;

    // Blocking connect for the start-up flow; true when connected.
    bool ConnectBlocking(const QString& host, quint16 port, int timeoutMs = 5000);
    // Sends the port information request ("G").
    void RequestPortInfo();
    // Transmits one UI frame as "M" or "V" in one write. Skipped while not connected.
    void SendPacketUn(std::string_view data, std::string_view source, std::string_view destination,
                      std::string_view via, int port);
    // Stops reconnecting, closes the sending side and drains what is left (clean-up).
    void Shutdown();

    bool IsConnected() const;
    LinkState State() const { return m_state; }
    QString Host() const { return m_host; }
    quint16 Port() const { return m_port; }
    // Milliseconds until the next reconnection attempt, or -1 when none is planned.
    int RetryRemainingMs() const {
        return m_retryTimer.isActive() ? m_retryTimer.remainingTime() : -1;
    }
    // The delay before the next reconnection attempt, unscaled; and attempts made so far.
    int NextDelayMs() const { return m_retryMs; }
    int Attempts() const { return m_attempts; }
    // Shortens the retry delays (tests).
    void SetRetryScale(double scale) { m_retryScale = scale; }

Q_SIGNALS:
    void LinkStateChanged(vuzeve::PESocket::LinkState state);
    // Emitted after every frame written to the engine.
    void FrameSent();

private:
    void OnEngineFrame(const EngineFrameHeader& header, std::string_view data) override;
    void OnReadyRead();
    void OnConnected();
    void OnDisconnected();
    void OnSocketError();
    void ScheduleReconnect();
    void SetState(LinkState state);
    void Write(const std::vector<uint8_t>& bytes);

    EngineEvents& m_events;
    QTcpSocket m_socket;
    QTimer m_retryTimer;
    FrameReassembler m_reassembler;
    QString m_host;
    quint16 m_port = 0;
    LinkState m_state = LinkState::Disconnected;
    int m_retryMs = kFirstRetryMs;
    double m_retryScale = 1.0;
    bool m_shuttingDown = false;
    bool m_everConnected = false;
    int m_attempts = 0;
};

}  // namespace vuzeve
