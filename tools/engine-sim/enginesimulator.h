#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/framereassembler.h"

namespace vuzeve {

// Plays the packet engine: answers "G" with its ports, reports traffic as "U" frames once a
// client switched monitoring on ("m"), echoes every "M"/"V" it is asked to send back as a
// "T" frame, acknowledges messages sent to the stations it plays, and logs every frame it
// receives as one JSON line.
class EngineSimulator : public QObject {
    Q_OBJECT
public:
    struct Options {
        quint16 listenPort = 0;
        QString portInfo = QStringLiteral("2;Port1 Simulated 1200 baud;Port2 Simulated 9600 baud;");
        QString replayFile;
        double rate = 4.0;  // frames per second; 0 = as fast as the client reads
        bool loop = false;
        int replayPort = 0;
        QString logFile;
        bool echo = true;
        // A second traffic file reported beside the replay, one line every
        // `interleaveSeconds`, round and round (the demo's messages and bulletins).
        QString interleaveFile;
        double interleaveSeconds = 5.0;
        // Stations that acknowledge the numbered messages sent to them, `answerAfterMs`
        // later, as a correspondent on the air would (the demo's).
        QStringList answerCalls;
        int answerAfterMs = 3000;
    };

    explicit EngineSimulator(Options options, QObject* parent = nullptr);

    bool Start(QString* error);
    quint16 ServerPort() const { return m_server.serverPort(); }
    // Replayed frames reported so far.
    long long FramesReplayed() const { return m_replayed; }

    // Control commands (from stdin): "inject LINE", "inject-tx LINE", "drop", "pause",
    // "resume", "quit".
    void Command(const QByteArray& line);

private:
    struct Client : EngineFrameSink {
        EngineSimulator* owner = nullptr;
        QTcpSocket* socket = nullptr;
        FrameReassembler reassembler;
        bool monitoring = false;
        void OnEngineFrame(const EngineFrameHeader& header, std::string_view data) override;
    };

    void OnNewConnection();
    void OnFrame(Client& client, const EngineFrameHeader& header, std::string_view data);
    void ReplayNext();
    void InterleaveNext();
    void SendMonitorText(uint16_t kind, int port, const std::string& text);
    void SendTo(QTcpSocket* socket, uint16_t kind, int port, std::string_view text);
    bool InjectLine(std::string_view line, uint16_t kind);
    void AnswerMessage(std::string_view sender, std::string_view info);
    void Log(const EngineFrameHeader& header, std::string_view data);

    Options m_options;
    QTcpServer m_server;
    std::map<QTcpSocket*, std::unique_ptr<Client>> m_clients;
    std::vector<std::string> m_replay;
    size_t m_next = 0;
    QTimer m_timer;
    // The replay keeps to its rate over time: each tick sends what is due since it started
    // (a timer of a millisecond or so cannot be relied on to fire that often).
    QElapsedTimer m_replayClock;
    long long m_dueBase = 0;  // frames replayed when the clock started
    long long m_replayed = 0;
    std::vector<std::string> m_interleave;
    size_t m_nextInterleaved = 0;
    QTimer m_interleaveTimer;
    bool m_paused = false;
    std::unique_ptr<QFile> m_log;
};

}  // namespace vuzeve
