#pragma once

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>

#include "enginesimprocess.h"

// A pseudo-terminal pair made by socat: the program opens Port() as its serial port, the test
// writes the receiver's sentences into the other end.
class PtyPair {
public:
    PtyPair() {
        m_port = m_dir.path() + QStringLiteral("/gps");
        const QString feed = m_dir.path() + QStringLiteral("/feed");
        m_socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A test that dies must not leave socat behind (holding the test's output open).
        m_socat.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + m_port,
                                                QStringLiteral("pty,raw,echo=0,link=") + feed});
        if (!m_socat.waitForStarted(5000) ||
            !WaitFor([&] { return QFileInfo::exists(m_port) && QFileInfo::exists(feed); })) {
            return;
        }
        m_feed = ::open(feed.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY);
    }
    ~PtyPair() {
        if (m_feed >= 0) {
            ::close(m_feed);
        }
        m_socat.terminate();
        if (!m_socat.waitForFinished(3000)) {
            m_socat.kill();
            m_socat.waitForFinished(3000);
        }
    }

    bool IsReady() const { return m_feed >= 0; }
    QString Port() const { return m_port; }
    bool Write(const QByteArray& bytes) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::write(m_feed, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (n <= 0) {
                return false;
            }
            done += n;
        }
        return true;
    }

private:
    QTemporaryDir m_dir;
    QString m_port;
    QProcess m_socat;
    int m_feed = -1;
};

// A stand-in for gpsd on loopback: greets like gpsd, records what clients ask for, and sends
// NMEA to every client that asked for it.
class FakeGpsd : public QObject {
public:
    FakeGpsd() {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                client->write(
                    "{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3,"
                    "\"proto_minor\":14}\r\n");
                QObject::connect(client, &QTcpSocket::readyRead, this, [this, client] {
                    m_requests += client->readAll();
                    const bool watching = std::any_of(
                        m_watching.begin(), m_watching.end(),
                        [client](const QPointer<QTcpSocket>& w) { return w.data() == client; });
                    if (m_requests.contains("?WATCH=") && !watching) {
                        client->write(
                            "{\"class\":\"DEVICES\",\"devices\":[]}\r\n"
                            "{\"class\":\"WATCH\",\"enable\":true,\"nmea\":true}\r\n");
                        m_watching.append(client);
                    }
                });
                QObject::connect(client, &QTcpSocket::disconnected, this, [this, client] {
                    Forget(client);
                    client->deleteLater();
                });
                ++m_connections;
            }
        });
    }

    ~FakeGpsd() override {
        // A socket deleted while connected says so: not to a half-destroyed server.
        for (QTcpSocket* client : m_server.findChildren<QTcpSocket*>()) {
            client->disconnect(this);
        }
    }

    quint16 Port() const { return m_server.serverPort(); }
    int Connections() const { return m_connections; }
    int Watching() const { return static_cast<int>(m_watching.size()); }
    const QByteArray& Requests() const { return m_requests; }
    void Send(const QByteArray& bytes) {
        for (const QPointer<QTcpSocket>& client : std::as_const(m_watching)) {
            if (client) {
                client->write(bytes);
            }
        }
    }
    // gpsd goes away: every client is dropped and no new one is taken.
    void Stop() {
        m_server.close();
        const QList<QPointer<QTcpSocket>> clients = m_watching;
        m_watching.clear();
        for (const QPointer<QTcpSocket>& client : clients) {
            if (client) {
                client->abort();
            }
        }
    }
    bool Restart(quint16 port) { return m_server.listen(QHostAddress::LocalHost, port); }

private:
    // Compares pointers only: a QPointer must not be made to a socket being destroyed.
    void Forget(QTcpSocket* client) {
        m_watching.removeIf(
            [client](const QPointer<QTcpSocket>& watching) { return watching.data() == client; });
    }

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_watching;
    QByteArray m_requests;
    int m_connections = 0;
};
