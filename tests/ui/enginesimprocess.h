/*
 * Runs the engine simulator as a child process listening on a free port, lets a test send it
 * commands, and reads back what it received. The constructor passes "--listen 0" and a log path
 * inside a temporary folder. It then expects the first output line to be "LISTENING <port>"; Port
 * stays 0 if the process does not start or prints anything else. Received rereads the whole
 * JSON-lines log on every call, and ReceivedOfKind filters it by the "kind" field. WaitFor keeps
 * the Qt event loop turning in 10 ms steps, so sockets stay serviced while a test waits.
 */
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// The engine simulator as a child process, with its log of received frames.
class EngineSimProcess {
public:
    explicit EngineSimProcess(QStringList arguments = {}) {
        m_log = m_dir.path() + QStringLiteral("/frames.jsonl");
        arguments << QStringLiteral("--listen") << QStringLiteral("0") << QStringLiteral("--log")
                  << m_log;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(VUZEVE_ENGINE_SIM), arguments);
        if (!m_process.waitForStarted(5000)) {
            return;
        }
        QByteArray line;
        // readLine may return a partial line, so pieces accumulate until a newline arrives or 5 s
        // pass with no output.
        while (!line.endsWith('\n') && m_process.waitForReadyRead(5000)) {
            line += m_process.readLine();
        }
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 2 && words[0] == "LISTENING") {
            m_port = static_cast<quint16>(words[1].toUInt());
        }
    }
    ~EngineSimProcess() {
        // Runs before the members are destroyed, so the process is gone before the temporary log
        // folder is removed.
        m_process.kill();
        m_process.waitForFinished(3000);
    }

    quint16 Port() const { return m_port; }
    void Command(const QString& command) {
        m_process.write((command + u'\n').toUtf8());
        m_process.waitForBytesWritten(1000);
    }

    // Every frame the simulator received so far, one JSON object each.
    QList<QJsonObject> Received() const {
        QList<QJsonObject> frames;
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly)) {
            return frames;
        }
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (!line.isEmpty()) {
                // A line that is not a JSON object still adds an entry, an empty object.
                frames.append(QJsonDocument::fromJson(line).object());
            }
        }
        return frames;
    }
    QList<QJsonObject> ReceivedOfKind(const QString& kind) const {
        QList<QJsonObject> out;
        for (const QJsonObject& frame : Received()) {
            if (frame.value(QStringLiteral("kind")).toString() == kind) {
                out.append(frame);
            }
        }
        return out;
    }

private:
    QTemporaryDir m_dir;
    QString m_log;
    QProcess m_process;
    quint16 m_port = 0;
};

// Runs the event loop until `done` holds or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}
