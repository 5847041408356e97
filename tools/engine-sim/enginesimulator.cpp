/*
 * Stands in for the engine's TCP interface on loopback. Each Client's reassembler turns the
 * received byte stream into frames and hands whole ones to OnFrame through Client::OnEngineFrame.
 * Port-info requests get the configured text, monitor-on marks the client as monitoring and starts
 * the replay and interleave timers, and unproto frames may be echoed as transmitted monitor text
 * and may trigger a message acknowledgement. Replayed, interleaved and injected APRS-IS lines
 * become engine monitor text in InjectLine and go to every monitoring client. Command handles a
 * small text control language, and received frames can be logged as JSON lines.
 */
#include "enginesimulator.h"

#include <QCoreApplication>
#include <QTime>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/engineframe.h"
#include "engine/monitortext.h"
#include "gateway/gatewayline.h"

namespace vuzeve {

namespace {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Two lowercase digits per byte, high nibble first: bytes 0x0A 0xFF give "0aff".
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The non-empty lines of a traffic file, without their line ends.
bool ReadTrafficLines(const QString& path, std::vector<std::string>& lines, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    // Appends to lines rather than replacing them; CR and LF in any mix are stripped and empty
    // lines skipped.
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r')) {
            line.chop(1);
        }
        if (!line.isEmpty()) {
            lines.emplace_back(line.constData(), static_cast<size_t>(line.size()));
        }
    }
    return true;
}

}  // namespace

// Timers are wired here but not started: Start sets their intervals and a client's monitor-on
// starts them.
EngineSimulator::EngineSimulator(Options options, QObject* parent)
    : QObject(parent),
      m_options(std::move(options)),
      m_server(this),
      m_timer(this),
      m_interleaveTimer(this) {
    connect(&m_server, &QTcpServer::newConnection, this, &EngineSimulator::OnNewConnection);
    connect(&m_timer, &QTimer::timeout, this, &EngineSimulator::ReplayNext);
    connect(&m_interleaveTimer, &QTimer::timeout, this, &EngineSimulator::InterleaveNext);
}

// The first failure sets error and returns false. The replay interval is 1000/rate ms, so rate 10
// gives 100 ms, and rate 0 gives 0, a timer that fires on every event loop pass; the interleave
// interval is at least 10 ms.
bool EngineSimulator::Start(QString* error) {
    if (!m_options.replayFile.isEmpty() &&
        !ReadTrafficLines(m_options.replayFile, m_replay, error)) {
        return false;
    }
    if (!m_options.interleaveFile.isEmpty() &&
        !ReadTrafficLines(m_options.interleaveFile, m_interleave, error)) {
        return false;
    }
    if (!m_options.logFile.isEmpty()) {
        m_log = std::make_unique<QFile>(m_options.logFile);
        if (!m_log->open(QIODevice::WriteOnly | QIODevice::Append)) {
            *error = QStringLiteral("cannot write %1").arg(m_options.logFile);
            return false;
        }
    }
    if (!m_server.listen(QHostAddress::LocalHost, m_options.listenPort)) {
        *error = m_server.errorString();
        return false;
    }
    m_timer.setInterval(m_options.rate > 0 ? static_cast<int>(1000.0 / m_options.rate) : 0);
    m_interleaveTimer.setInterval(
        static_cast<int>(std::max(m_options.interleaveSeconds, 0.01) * 1000.0));
    return true;
}

void EngineSimulator::OnNewConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        auto client = std::make_unique<Client>();
        client->owner = this;
        client->socket = socket;
        // The raw pointer stays valid while the unique_ptr in m_clients owns the Client; the
        // disconnected handler erases that entry.
        Client* raw = client.get();
        m_clients.emplace(socket, std::move(client));
        connect(socket, &QTcpSocket::readyRead, this, [raw] {
            const QByteArray bytes = raw->socket->readAll();
            // The Client is passed as the frame sink, so complete frames reach
            // Client::OnEngineFrame.
            raw->reassembler.Feed(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                            static_cast<size_t>(bytes.size())),
                                  *raw);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_clients.erase(socket);
            socket->deleteLater();
        });
    }
}

void EngineSimulator::Client::OnEngineFrame(const EngineFrameHeader& header,
                                            std::string_view data) {
    // owner is set when the connection is accepted.
    owner->OnFrame(*this, header, data);
}

void EngineSimulator::OnFrame(Client& client, const EngineFrameHeader& header,
                              std::string_view data) {
    // Every frame is logged first; kinds not handled below are only logged.
    Log(header, data);
    switch (header.kind) {
        case EngineKind::kPortInfo:
            SendTo(client.socket, EngineKind::kPortInfo, 0, m_options.portInfo.toStdString());
            break;
        case EngineKind::kMonitorOn:
            client.monitoring = true;
            // Replay starts with the first monitoring client unless paused or already running; the
            // interleave timer starts even while paused, and InterleaveNext skips then.
            if (!m_replay.empty() && !m_timer.isActive() && !m_paused) {
                m_timer.start();
            }
            if (!m_interleave.empty() && !m_interleaveTimer.isActive()) {
                m_interleaveTimer.start();
            }
            break;
        case EngineKind::kUnproto:
        case EngineKind::kUnprotoVia: {
            std::string path;
            std::string_view info = data;
            // The data starts with a count byte, then that many fixed-size NUL-padded call fields,
            // then the info; count 2 means 1 + 2 * kCallSize header bytes, and the calls are
            // joined as "A,B".
            if (header.kind == EngineKind::kUnprotoVia && !data.empty()) {
                const auto count = static_cast<unsigned char>(data[0]);
                const size_t callBytes = 1 + size_t{count} * EngineFrameHeader::kCallSize;
                if (callBytes > data.size()) {
                    break;  // malformed: not sent
                }
                for (size_t i = 0; i < count; ++i) {
                    std::string_view field = data.substr(1 + i * EngineFrameHeader::kCallSize,
                                                         EngineFrameHeader::kCallSize);
                    field = field.substr(0, field.find('\0'));
                    if (!path.empty()) {
                        path += ',';
                    }
                    path += field;
                }
                info = data.substr(callBytes);
            }
            // An acknowledgement is considered for every unproto frame, with echo on or off.
            AnswerMessage(header.CallFrom(), info);
            if (!m_options.echo) {
                break;
            }
            // The echo's monitor header carries the local wall-clock time.
            const QTime now = QTime::currentTime();
            SendMonitorText(EngineKind::kTransmitted, static_cast<int>(header.port),
                            FormatEngineMonitorText(static_cast<int>(header.port),
                                                    header.CallFrom(), header.CallTo(), path, info,
                                                    now.hour(), now.minute(), now.second()));
            break;
        }
        default:
            break;
    }
}

// One JSON object per line: the kind as a one-character string, port, calls, declared length,
// data, and raw as the hex of the encoded header followed by the data. Flushed per line so a
// reader sees each frame as it arrives.
void EngineSimulator::Log(const EngineFrameHeader& header, std::string_view data) {
    if (!m_log) {
        return;
    }
    std::string line = "{\"kind\":";
    // The trailing NUL makes a one-character C string; a kind whose low byte is 0 gives an empty
    // string, since the view stops at the first NUL.
    const char kind[2] = {static_cast<char>(header.kind & 0xFF), 0};
    AppendJsonString(line, header.kind < 256 ? std::string_view(kind) : std::string_view("?"));
    line += ",\"port\":" + std::to_string(header.port) + ",\"from\":";
    AppendJsonString(line, header.CallFrom());
    line += ",\"to\":";
    AppendJsonString(line, header.CallTo());
    line += ",\"length\":" + std::to_string(header.dataLength) + ",\"data\":";
    AppendJsonString(line, data);
    const auto head = header.Encode();
    line += ",\"raw\":\"" +
            Hex(std::string_view(reinterpret_cast<const char*>(head.data()), head.size())) +
            Hex(data) + "\"}\n";
    m_log->write(line.data(), static_cast<qint64>(line.size()));
    m_log->flush();
}

// A frame is the encoded header, with dataLength set to the text size, followed directly by the
// text; the from and to calls keep the header's defaults.
void EngineSimulator::SendTo(QTcpSocket* socket, uint16_t kind, int port, std::string_view text) {
    EngineFrameHeader header;
    header.kind = kind;
    header.port = static_cast<uint32_t>(port);
    header.dataLength = static_cast<uint32_t>(text.size());
    const auto head = header.Encode();
    socket->write(reinterpret_cast<const char*>(head.data()), static_cast<qint64>(head.size()));
    socket->write(text.data(), static_cast<qint64>(text.size()));
}

// Only clients that sent monitor-on receive monitor text.
void EngineSimulator::SendMonitorText(uint16_t kind, int port, const std::string& text) {
    for (auto& [socket, client] : m_clients) {
        if (client->monitoring) {
            SendTo(socket, kind, port, text);
        }
    }
}

bool EngineSimulator::InjectLine(std::string_view line, uint16_t kind) {
    // Bytes as they are: real traffic carries Latin-1 and broken UTF-8.
    const auto parts = SplitAprsIsLine(line);
    // A line SplitAprsIsLine cannot split is reported false and sent to nobody; otherwise its
    // parts go out as monitor text on replayPort with the current time.
    if (!parts) {
        return false;
    }
    const QTime now = QTime::currentTime();
    SendMonitorText(
        kind, m_options.replayPort,
        FormatEngineMonitorText(m_options.replayPort, parts->source, parts->destination,
                                parts->path, parts->info, now.hour(), now.minute(), now.second()));
    return true;
}

void EngineSimulator::AnswerMessage(std::string_view sender, std::string_view info) {
    // ":ADDRESSEE:text{ID" with the addressee padded to nine characters; only a numbered
    // message asks for an acknowledgement.
    if (m_options.answerCalls.isEmpty() || info.size() < 11 || info[0] != ':' || info[10] != ':') {
        return;
    }
    // fromLatin1 maps each byte to one character; trimmed drops the padding of the nine-character
    // field.
    const QString addressee = QString::fromLatin1(info.substr(1, 9).data(), 9).trimmed().toUpper();
    if (!m_options.answerCalls.contains(addressee, Qt::CaseInsensitive)) {
        return;
    }
    const std::string_view text = info.substr(11);
    const size_t brace = text.rfind('{');
    if (brace == std::string_view::npos) {
        return;
    }
    std::string id(text.substr(brace + 1));
    while (!id.empty() && (id.back() == '\r' || id.back() == '\n')) {
        id.pop_back();
    }
    const bool valid =
        !id.empty() && id.size() <= 5 && std::all_of(id.begin(), id.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0;
        });
    if (!valid) {
        return;
    }
    std::string to(sender.substr(0, 9));
    to.resize(9, ' ');
    const std::string line = addressee.toStdString() + ">APRS,WIDE2-1::" + to + ":ack" + id;
    // Sent after answerAfterMs, a negative value counting as 0, as a monitored line from the
    // addressee; line is captured by value because the timer fires later.
    QTimer::singleShot(std::max(m_options.answerAfterMs, 0), this,
                       [this, line] { InjectLine(line, EngineKind::kMonitored); });
}

void EngineSimulator::ReplayNext() {
    // Empty or paused: the timer stops and the clock is invalidated, so the next start re-bases
    // what is due.
    if (m_replay.empty() || m_paused) {
        m_timer.stop();
        m_replayClock.invalidate();
        return;
    }
    // As fast as possible means as fast as the client reads: keep the send queue short. At a
    // rate, what is due since the replay (re)started; a second's worth at most, so a client
    // that stalled is not flooded afterwards.
    long long batch = 200;
    if (m_options.rate > 0) {
        if (!m_replayClock.isValid()) {
            m_replayClock.start();
            m_dueBase = m_replayed;
        }
        // At rate 10, 350 ms after the start due is 3; with 2 lines sent since then the batch is 3
        // + 1 - 2 = 2, the +1 sending the first line at once. A batch above rate + 1 (11 here)
        // moves m_dueBase up so the excess is forgotten.
        const auto due = static_cast<long long>(static_cast<double>(m_replayClock.elapsed()) *
                                                m_options.rate / 1000.0);
        batch = due + 1 - (m_replayed - m_dueBase);
        const auto most = static_cast<long long>(m_options.rate) + 1;
        if (batch > most) {
            m_dueBase += batch - most;
            batch = most;
        }
    }
    for (long long i = 0; i < batch; ++i) {
        if (m_next >= m_replay.size()) {
            if (!m_options.loop) {
                m_timer.stop();
                m_replayClock.invalidate();
                return;
            }
            m_next = 0;
        }
        bool backlog = false;
        for (auto& [socket, client] : m_clients) {
            // A client with over 1 MiB queued ends this run; since the clock keeps running, the
            // next tick's batch catches up, capped at rate + 1.
            backlog = backlog || socket->bytesToWrite() > (1 << 20);
        }
        if (backlog) {
            return;
        }
        InjectLine(m_replay[m_next++], EngineKind::kMonitored);
        // Counts each line handed to InjectLine, including one it rejects.
        ++m_replayed;
    }
}

// One line per tick, cycling through the file whether or not loop is set.
void EngineSimulator::InterleaveNext() {
    if (m_paused || m_interleave.empty()) {
        return;
    }
    if (m_nextInterleaved >= m_interleave.size()) {
        m_nextInterleaved = 0;
    }
    InjectLine(m_interleave[m_nextInterleaved++], EngineKind::kMonitored);
}

// The first word picks the command and the rest of the line is its argument; unknown commands are
// ignored. inject and inject-tx send an APRS-IS line as monitored or transmitted monitor text.
void EngineSimulator::Command(const QByteArray& line) {
    const qsizetype blank = line.indexOf(' ');
    const QByteArray command = blank < 0 ? line : line.left(blank);
    const std::string argument = blank < 0 ? std::string() : line.mid(blank + 1).toStdString();
    if (command == "inject") {
        InjectLine(argument, EngineKind::kMonitored);
    } else if (command == "inject-tx") {
        InjectLine(argument, EngineKind::kTransmitted);
    } else if (command == "drop") {
        // Like an engine that went away: every client loses its connection. Aborting
        // erases the client from the map, so walk a copy.
        std::vector<QTcpSocket*> sockets;
        for (auto& [socket, client] : m_clients) {
            sockets.push_back(socket);
        }
        for (QTcpSocket* socket : sockets) {
            socket->abort();
        }
    } else if (command == "pause") {
        m_paused = true;
        m_timer.stop();
        m_replayClock.invalidate();
    } else if (command == "resume") {
        // The clock, invalidated at pause, re-bases on the next tick, so paused time is not owed.
        m_paused = false;
        if (!m_replay.empty()) {
            m_timer.start();
        }
    } else if (command == "quit") {
        // Ends the event loop, so the program's exec returns.
        QCoreApplication::quit();
    }
}

}  // namespace vuzeve
