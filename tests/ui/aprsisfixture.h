#pragma once

#include <QDir>
#include <QString>
#include <QTcpServer>

#include "aprsisstandin.h"
#include "support/fakes.h"

namespace vuzeve::test {

// Server options for the tests: quick to log in to, the lines going out as soon as a client
// has logged in.
inline AprsIsStandIn::Options StandInOptions(QList<QByteArray> lines = {}) {
    AprsIsStandIn::Options options;
    options.replayLines = std::move(lines);
    options.rate = 1000;
    options.loginTimeoutMs = 500;
    return options;
}

// The server stand-in, listening on loopback.
struct StandInServer {
    explicit StandInServer(AprsIsStandIn::Options options = StandInOptions())
        : server(std::move(options)) {
        QString error;
        started = server.Start(&error);
    }
    static AprsIsStandIn::Options Defaults(QList<QByteArray> lines = {}) {
        return StandInOptions(std::move(lines));
    }

    // A server file entry for this server: "127.0.0.1:PORT" and `tail`.
    QString Entry(const QString& tail = {}) const {
        return QStringLiteral("127.0.0.1:%1").arg(server.Port()) + tail;
    }

    AprsIsStandIn server;
    bool started = false;
};

// A loopback port nobody listens on: connecting is refused at once.
inline quint16 ClosedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The current folder (where the program's home is) moved to a fresh folder for one test.
class CurrentFolder {
public:
    CurrentFolder() : m_previous(QDir::currentPath()) {
        QDir::setCurrent(QString::fromStdString(m_folder.Path()));
    }
    ~CurrentFolder() { QDir::setCurrent(m_previous); }
    QString File(const QString& name) const {
        return QString::fromStdString(m_folder.Path()) + u'/' + name;
    }

private:
    TempDir m_folder;
    QString m_previous;
};

}  // namespace vuzeve::test
