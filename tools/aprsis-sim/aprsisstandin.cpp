/*
 * Runs a loopback APRS-IS server: Start loads the replay lines, each stored with CR LF, and
 * listens. OnNewConnection registers each socket in m_clients with a login timer and a keep-alive
 * timer parented to the socket, and readyRead feeds OnReadyRead, which splits lines and hands them
 * to OnLine until a "user" line logs the client in. A 10 ms replay timer drives Replay, which
 * writes to each logged-in client either a rate-paced number of lines or, at rate 0, as much as
 * keeps its send queue below a backlog limit. Handlers look the socket up in m_clients first, so a
 * client dropped earlier is skipped.
 */
#include "aprsisstandin.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTcpSocket>
#include <cmath>

namespace vuzeve {

namespace {

// Replay works from the real time elapsed between runs, so a late tick sends more lines instead of
// losing them.
constexpr int kReplayTickMs = 10;
// With an unlimited rate, a client gets more lines while less than this waits to be sent.
constexpr qint64 kFloodBacklog = 256 * 1024;
// A client that sends this much without a line end is dropped.
constexpr qsizetype kMaxClientLine = 64 * 1024;

// The line from the call's base and SSID `round` % 16 ("DL3SL-6>..." in round 3: "DL3SL-3>...").
QByteArray FromOtherCall(const QByteArray& line, int round) {
    const qsizetype gt = line.indexOf('>');
    // No '>' or one at the very start: there is no source call to vary, so the line goes out
    // unchanged.
    if (gt <= 0) {
        return line;
    }
    QByteArray base = line.left(gt);
    // An existing SSID after '-' is cut so the round number replaces it instead of being appended.
    const qsizetype dash = base.indexOf('-');
    if (dash > 0) {
        base.truncate(dash);
    }
    // At most six characters of base call are kept; round % 16 gives SSIDs 0 to 15, so round 17
    // gives "-1" and round 16 repeats the calls of round 0.
    base.truncate(6);
    return base + '-' + QByteArray::number(round % 16) + line.mid(gt);
}

// Milliseconds on one monotonic clock shared by all callers and started on first use, so
// differences between calls ignore wall-clock changes.
qint64 NowMs() {
    static QElapsedTimer clock;
    if (!clock.isValid()) {
        clock.start();
    }
    return clock.elapsed();
}

}  // namespace

// The replay timer is only configured here; Start starts it once listening succeeds.
AprsIsStandIn::AprsIsStandIn(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {
    connect(&m_server, &QTcpServer::newConnection, this, &AprsIsStandIn::OnNewConnection);
    m_replayTimer.setInterval(kReplayTickMs);
    connect(&m_replayTimer, &QTimer::timeout, this, &AprsIsStandIn::Replay);
}

AprsIsStandIn::~AprsIsStandIn() {
    for (auto& [socket, client] : m_clients) {
        // Signals are disconnected before abort so the disconnected lambda, which erases from
        // m_clients, cannot run while this loop walks the map.
        socket->disconnect(this);
        socket->abort();
    }
    m_clients.clear();
}

// Returns false with error set if the replay file cannot be opened or the port cannot be bound.
// File lines come first, blank ones skipped, then replayLines, each given CR LF.
bool AprsIsStandIn::Start(QString* error) {
    if (!m_options.replayFile.isEmpty()) {
        QFile file(m_options.replayFile);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(m_options.replayFile);
            return false;
        }
        while (!file.atEnd()) {
            QByteArray line = file.readLine();
            // Any mix of trailing CR and LF is stripped so each stored line ends in exactly one CR
            // LF.
            while (line.endsWith('\n') || line.endsWith('\r')) {
                line.chop(1);
            }
            if (!line.isEmpty()) {
                m_replay.append(line + "\r\n");
            }
        }
    }
    for (const QByteArray& line : std::as_const(m_options.replayLines)) {
        m_replay.append(line + "\r\n");
    }
    if (!m_server.listen(QHostAddress::LocalHost, m_options.listenPort)) {
        *error = m_server.errorString();
        return false;
    }
    // Reset just before the timer starts so the first Replay's elapsed covers one tick, not the
    // time spent loading.
    m_lastReplayMs = NowMs();
    m_replayTimer.start();
    return true;
}

int AprsIsStandIn::LoggedInClients() const {
    int count = 0;
    for (const auto& [socket, client] : m_clients) {
        count += client->loggedIn ? 1 : 0;
    }
    return count;
}

QByteArray AprsIsStandIn::KeepAliveLine() const {
    // C locale so month names do not follow the system locale; Port() gives the bound port, which
    // differs from listenPort when that was 0.
    const QString when = QLocale::c().toString(QDateTime::currentDateTimeUtc(),
                                               QStringLiteral("d MMM yyyy HH:mm:ss"));
    return "# vuzeve-aprsis-sim 1.0 " + when.toLatin1() + " GMT " +
           m_options.serverName.toLatin1() + " 127.0.0.1:" + QByteArray::number(Port()) + "\r\n";
}

void AprsIsStandIn::OnNewConnection() {
    // Loops because several connections can be pending for one newConnection signal.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_accepted;
        auto client = std::make_unique<Client>();
        client->socket = socket;
        m_clients.emplace(socket, std::move(client));
        socket->write("# vuzeve-aprsis-sim 1.0\r\n");

        // Timers belong to the socket: a dropped client's go with it.
        auto* login = new QTimer(socket);
        login->setSingleShot(true);
        // Single-shot; drops only a client still registered and not logged in, so logged-in or
        // already dropped clients are left alone.
        connect(login, &QTimer::timeout, this, [this, socket] {
            const auto it = m_clients.find(socket);
            if (it != m_clients.end() && !it->second->loggedIn) {
                Drop(socket);
            }
        });
        login->start(m_options.loginTimeoutMs);
        auto* keepAlive = new QTimer(socket);
        // Keep-alives go to every registered client, logged in or not.
        connect(keepAlive, &QTimer::timeout, this, [this, socket] {
            if (m_clients.count(socket) != 0) {
                socket->write(KeepAliveLine());
            }
        });
        keepAlive->start(m_options.keepAliveMs);

        // Looked up per read, since the entry can be gone by the time data arrives.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            const auto it = m_clients.find(socket);
            if (it != m_clients.end()) {
                OnReadyRead(*it->second);
            }
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Drop(socket); });
    }
}

// Lines end at LF with trailing CRs removed; a partial line stays in received until its end
// arrives, so "user A\r\nfil" hands "user A" to OnLine and keeps "fil".
void AprsIsStandIn::OnReadyRead(Client& client) {
    QTcpSocket* socket = client.socket;
    client.received += socket->readAll();
    qsizetype end;
    while ((end = client.received.indexOf('\n')) >= 0) {
        QByteArray line = client.received.left(end);
        client.received.remove(0, end + 1);
        while (line.endsWith('\r')) {
            line.chop(1);
        }
        OnLine(client, line);
        // Stops if the client was removed while its line was handled, since client would then
        // refer to a destroyed entry.
        if (m_clients.count(socket) == 0) {
            return;
        }
    }
    // Checked after complete lines are taken out, so what remains is one unfinished line.
    if (client.received.size() > kMaxClientLine) {
        Drop(socket);
    }
}

void AprsIsStandIn::OnLine(Client& client, const QByteArray& line) {
    // Only the first line starting with "user " in any case logs in; "user N0CALL pass -1" is
    // answered "# logresp N0CALL unverified, server " and the server name, and a missing call
    // gives an empty one.
    if (client.loggedIn || !line.toLower().startsWith("user ")) {
        return;  // filter commands and anything else: accepted, ignored
    }
    client.loggedIn = true;
    m_logins.append(line);
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray call = words.size() > 1 ? words[1] : QByteArray();
    client.socket->write("# logresp " + call + " unverified, server " +
                         m_options.serverName.toLatin1() + "\r\n");
}

void AprsIsStandIn::SendRaw(const QByteArray& bytes) {
    for (auto& [socket, client] : m_clients) {
        if (client->loggedIn) {
            socket->write(bytes);
            // flush writes what it can at once instead of waiting for the event loop.
            socket->flush();
        }
    }
}

void AprsIsStandIn::CloseClients() {
    // Sockets are collected first because Drop erases from m_clients, which would break the
    // iteration.
    std::vector<QTcpSocket*> sockets;
    for (const auto& [socket, client] : m_clients) {
        sockets.push_back(socket);
    }
    for (QTcpSocket* socket : sockets) {
        socket->flush();
        Drop(socket);
    }
}

void AprsIsStandIn::Drop(QTcpSocket* socket) {
    // Returns early for a socket no longer registered, so a second Drop does nothing. The slots
    // are disconnected before close so disconnected does not re-enter, and deletion is deferred
    // because Drop can run inside the socket's own signal.
    if (m_clients.erase(socket) == 0) {
        return;
    }
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
}

void AprsIsStandIn::Replay() {
    const qint64 now = NowMs();
    // Taken and moved on even while paused or empty, so resuming does not send lines owed for the
    // paused time.
    const double elapsed = static_cast<double>(now - m_lastReplayMs) / 1000.0;
    m_lastReplayMs = now;
    if (m_paused || m_replay.isEmpty()) {
        return;
    }
    for (auto& [socket, client] : m_clients) {
        if (!client->loggedIn) {
            continue;
        }
        // Rate 0 or below writes 64-line chunks while the client's queue is under kFloodBacklog,
        // so a slow reader gets no more than that queued; without loop it stops at the replay's
        // end.
        if (m_options.rate <= 0) {
            while (socket->bytesToWrite() < kFloodBacklog &&
                   (m_options.loop || client->next < static_cast<size_t>(m_replay.size()))) {
                ReplayTo(*client, 64);
            }
            continue;
        }
        // Fractions carry over in owed: at rate 10 and a 10 ms tick owed grows by 0.1, so one line
        // goes out about every tenth tick.
        client->owed += m_options.rate * elapsed;
        const int due = static_cast<int>(std::floor(client->owed));
        client->owed -= due;
        ReplayTo(*client, due);
    }
}

// At the end without loop it stops; with loop it restarts at 0 and counts a round, and from round
// 1 on varyCalls changes the source call, round 0 keeping the original calls.
void AprsIsStandIn::ReplayTo(Client& client, int lines) {
    for (int i = 0; i < lines; ++i) {
        if (client.next >= static_cast<size_t>(m_replay.size())) {
            if (!m_options.loop) {
                return;
            }
            client.next = 0;
            ++client.round;
        }
        const QByteArray& line = m_replay[static_cast<qsizetype>(client.next++)];
        client.socket->write(
            m_options.varyCalls && client.round > 0 ? FromOtherCall(line, client.round) : line);
        // Counts each replayed line written, over all clients.
        ++m_linesSent;
    }
}

}  // namespace vuzeve
