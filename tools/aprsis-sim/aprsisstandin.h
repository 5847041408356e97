#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <map>
#include <memory>

class QTcpSocket;

namespace vuzeve {

// An APRS internet server on loopback, for the tests, the demo and load measurements. It
// behaves as the real ones do towards a client: a "# ..." banner at connect, the connection
// closed when no log-in line ("user ...") arrives in time, the answer
// "# logresp CALL unverified, server NAME" to the log-in, a "# ..." keep-alive every 20 s,
// CR LF after every line, and after the log-in the lines of a traffic file. Filters are
// accepted and ignored: every client gets the whole replay.
class AprsIsStandIn : public QObject {
    Q_OBJECT
public:
    struct Options {
        quint16 listenPort = 0;
        QString replayFile;             // lines sent to every logged-in client
        QList<QByteArray> replayLines;  // more of them, after the file's
        double rate = 10.0;             // lines per second and client; 0 = as fast as it reads
        bool loop = false;              // start the replay again at its end
        // Each round of a looped replay from other calls (SSIDs), as a full feed brings ever
        // new stations.
        bool varyCalls = false;
        int loginTimeoutMs = 30000;
        int keepAliveMs = 20000;
        QString serverName = QStringLiteral("STANDIN");
    };

    explicit AprsIsStandIn(Options options, QObject* parent = nullptr);
    ~AprsIsStandIn() override;

    bool Start(QString* error);
    quint16 Port() const { return m_server.serverPort(); }

    // Every log-in line received so far, without its line end.
    const QList<QByteArray>& LoginLines() const { return m_logins; }
    int Accepted() const { return m_accepted; }
    int LoggedInClients() const;
    // Replayed lines written so far, to all clients together.
    qint64 LinesSent() const { return m_linesSent; }

    // Writes bytes as they are to every logged-in client (lines split anywhere, no line end).
    void SendRaw(const QByteArray& bytes);
    // Writes one line with CR LF to every logged-in client.
    void SendLine(const QByteArray& line) { SendRaw(line + "\r\n"); }
    // Closes every client connection, as a server restart does.
    void CloseClients();
    void SetReplayPaused(bool paused) { m_paused = paused; }

private:
    struct Client {
        QTcpSocket* socket = nullptr;
        QByteArray received;
        bool loggedIn = false;
        size_t next = 0;  // next replay line
        int round = 0;    // of a looped replay
        double owed = 0;  // lines due but not yet written
        QTimer loginTimer;
        QTimer keepAlive;
    };

    void OnNewConnection();
    void OnReadyRead(Client& client);
    void OnLine(Client& client, const QByteArray& line);
    void Replay();
    void ReplayTo(Client& client, int lines);
    void Drop(QTcpSocket* socket);
    QByteArray KeepAliveLine() const;

    Options m_options;
    QTcpServer m_server;
    std::map<QTcpSocket*, std::unique_ptr<Client>> m_clients;
    QList<QByteArray> m_replay;  // with CR LF
    QList<QByteArray> m_logins;
    QTimer m_replayTimer;
    qint64 m_lastReplayMs = 0;
    qint64 m_linesSent = 0;
    int m_accepted = 0;
    bool m_paused = false;
};

}  // namespace vuzeve
