#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace vuzeve::test {

// A small HTTP/1.1 server on loopback, in the test's own event loop: it answers GET requests
// for the files it was given, closing the connection after each answer. A file may be served
// only in part: the headers announce all of it, `stallAfter` bytes are sent and then nothing
// more (the connection stays open), or the connection is dropped after them.
class TestHttpServer : public QObject {
public:
    struct File {
        QByteArray body;
        int status = 200;
        qsizetype stallAfter = -1;    // stop sending (keep the connection) after this many bytes
        bool dropAfterStall = false;  // close the connection there instead
    };

    TestHttpServer() {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::Accept);
    }

    void Serve(const QString& path, File file) { m_files.insert(path, std::move(file)); }
    // "http://127.0.0.1:PORT/<folder>/"
    QString BaseUrl(const QString& folder = QStringLiteral("updates")) const {
        return QStringLiteral("http://127.0.0.1:%1/%2/").arg(m_server.serverPort()).arg(folder);
    }
    // The paths asked for, in order (percent-decoded).
    const QStringList& Requests() const { return m_requests; }
    void Close() { m_server.close(); }

private:
    void Accept() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            auto* request = new QByteArray;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
                *request += socket->readAll();
                if (request->contains("\r\n\r\n")) {
                    Answer(socket, *request);
                    request->clear();
                }
            });
            connect(socket, &QObject::destroyed, this, [request] { delete request; });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void Answer(QTcpSocket* socket, const QByteArray& request) {
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QString path = words.size() >= 2 ? QUrl::fromPercentEncoding(words[1]) : QString();
        m_requests.append(path);
        const auto found = m_files.constFind(path);
        if (found == m_files.cend()) {
            socket->write(
                "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        const File& file = *found;
        socket->write("HTTP/1.1 " + QByteArray::number(file.status) +
                      (file.status == 200 ? " OK" : " Error") +
                      "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                      QByteArray::number(file.body.size()) + "\r\nConnection: close\r\n\r\n");
        if (file.stallAfter < 0) {
            socket->write(file.body);
            socket->disconnectFromHost();
            return;
        }
        socket->write(file.body.left(file.stallAfter));
        socket->flush();
        if (file.dropAfterStall) {
            socket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    QHash<QString, File> m_files;
    QStringList m_requests;
};

}  // namespace vuzeve::test
