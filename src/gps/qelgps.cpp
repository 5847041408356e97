#include "gps/qelgps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>

#include "base/logging.h"

namespace vuzeve {

namespace {

// How long one wait for data lasts: the loop looks at the dying counter between waits.
constexpr int kPollMs = 100;
// A pause this long ends a burst of sentences; one hand-over per burst, as the receiver
// sends its sentences for one second together.
constexpr int kBurstGapMs = 60;
// A stream that never pauses is handed over at least this often.
constexpr int kLongestBurstMs = 1000;
constexpr int kConnectMs = 5000;

const char kWatchCommand[] = "?WATCH={\"enable\":true,\"nmea\":true}\n";

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

bool Configure(QSerialPort& port, int baud) {
    const bool ok = port.setBaudRate(baud) && port.setDataBits(QSerialPort::Data8) &&
                    port.setParity(QSerialPort::NoParity) &&
                    port.setStopBits(QSerialPort::OneStop) &&
                    port.setFlowControl(QSerialPort::NoFlowControl);
    // Pseudo-terminals and some adapters have no modem lines: not a reason to refuse.
    if (!port.setDataTerminalReady(false) || !port.setRequestToSend(false)) {
        qCDebug(lcGps) << "no modem lines on" << port.portName();
        port.clearError();
    }
    return ok;
}

}  // namespace

QELGPS::QELGPS(GpsSource source, QObject* parent) : QObject(parent), m_source(std::move(source)) {}

QELGPS::~QELGPS() {
    if (IsStarted() && !HasEnded()) {
        Shutdown(std::chrono::milliseconds(2000));
    }
    Stop();
}

void QELGPS::InitThread() {
    // The port and the socket watch their descriptors with notifiers, which want an event
    // dispatcher on their thread; making an event loop gives this thread one. The loop never
    // runs: the reads wait with waitForReadyRead.
    QEventLoop dispatcherForThisThread;
}

void QELGPS::FlushThread() {
    std::lock_guard lock(m_pauseMutex);
    m_pauseWake.notify_all();
}

bool QELGPS::Pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(m_pauseMutex);
    m_pauseWake.wait_for(lock, duration, [this] { return IsDying(); });
    return !IsDying();
}

bool QELGPS::Shutdown(std::chrono::milliseconds limit) {
    Kill(std::chrono::milliseconds(0));
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        // A worker blocked in the hand-over waits for this thread: run the call now (it does
        // nothing any more), so the worker can see the dying counter.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (WaitForEnd(std::chrono::milliseconds(10))) {
            Stop();
            return true;
        }
        if (elapsed.elapsed() >= limit.count()) {
            qCWarning(lcGps) << "the GPS reader did not end within" << limit.count() << "ms";
            return false;
        }
    }
}

void QELGPS::DeleteWhenEnded() {
    setParent(nullptr);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (HasEnded()) {
            deleteLater();
        }
    });
    timer->start(50);
}

void QELGPS::Deliver() {
    if (!IsDying()) {
        Q_EMIT FixReady();
    }
}

void QELGPS::Run() {
    qCDebug(lcGps) << "GPS loop begins:" << Text(m_source.Describe());
    if (m_source.gpsd) {
        RunGpsd();
    } else {
        RunSerial();
    }
    qCDebug(lcGps) << "GPS loop ends";
}

bool QELGPS::ReadUntilDying(QIODevice& device) {
    const auto broken = [&device] {
        if (auto* port = qobject_cast<QSerialPort*>(&device)) {
            const auto error = port->error();
            return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
        }
        auto* socket = qobject_cast<QAbstractSocket*>(&device);
        return socket != nullptr && socket->state() != QAbstractSocket::ConnectedState;
    };
    while (!IsDying()) {
        if (!device.waitForReadyRead(kPollMs)) {
            if (broken()) {
                return false;
            }
            continue;
        }
        // Read the whole burst, then hand over once.
        int taken = 0;
        QElapsedTimer burst;
        burst.start();
        do {
            const QByteArray bytes = device.readAll();
            taken += m_parser.Feed(
                std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        } while (!IsDying() && burst.elapsed() < kLongestBurstMs &&
                 device.waitForReadyRead(kBurstGapMs));
        if (taken > 0 && !IsDying()) {
            m_handOvers.fetch_add(1);
            QMetaObject::invokeMethod(this, &QELGPS::Deliver, Qt::BlockingQueuedConnection);
        }
        if (broken()) {
            return false;
        }
    }
    return true;
}

void QELGPS::RunSerial() {
    const QString name = Text(m_source.portName);
    const QString where = Text(m_source.Describe());
    QSerialPort port;
    port.setPortName(name);
    if (!port.open(QIODevice::ReadOnly)) {
        qCWarning(lcGps) << "cannot open" << name << port.errorString();
        Q_EMIT StateChanged(tr("Cannot open %1: %2").arg(name, port.errorString()), false);
        Q_EMIT OpenFailed(name, QStringLiteral("Can't Open Serial Port GPS Will Be IDLE!!"));
        return;
    }
    if (!Configure(port, m_source.baud)) {
        qCWarning(lcGps) << "cannot set up" << name << port.errorString();
        Q_EMIT StateChanged(tr("Cannot set up %1: %2").arg(name, port.errorString()), false);
        Q_EMIT OpenFailed(name, QStringLiteral("ERROR Initialize GPS Serial Port"));
        return;
    }
    port.clear();
    m_parser.Reset();
    Q_EMIT StateChanged(tr("Reading %1").arg(where), true);
    while (!ReadUntilDying(port)) {
        // The receiver went away (a USB receiver unplugged): open it again when it is back.
        qCInfo(lcGps) << name << "failed:" << port.errorString();
        Q_EMIT StateChanged(tr("%1 lost (%2); trying again every %3 s")
                                .arg(name, port.errorString())
                                .arg(m_retryInterval.count() / 1000.0),
                            false);
        port.close();
        port.clearError();
        for (;;) {
            if (!Pause(m_retryInterval)) {
                return;
            }
            if (port.open(QIODevice::ReadOnly) && Configure(port, m_source.baud)) {
                break;
            }
            port.close();
            port.clearError();
        }
        m_parser.ResetStream();
        Q_EMIT StateChanged(tr("Reading %1").arg(where), true);
    }
}

void QELGPS::RunGpsd() {
    const QString where = Text(m_source.Describe());
    m_parser.Reset();
    while (!IsDying()) {
        QTcpSocket socket;
        socket.connectToHost(Text(m_source.host), m_source.port);
        QElapsedTimer connecting;
        connecting.start();
        bool connected = false;
        while (!IsDying() && connecting.elapsed() < kConnectMs) {
            if (socket.waitForConnected(kPollMs)) {
                connected = true;
                break;
            }
            if (socket.state() == QAbstractSocket::UnconnectedState) {
                break;
            }
        }
        if (IsDying()) {
            return;
        }
        QString problem;
        if (connected) {
            socket.write(kWatchCommand);
            socket.waitForBytesWritten(kConnectMs);
            m_parser.ResetStream();
            Q_EMIT StateChanged(tr("Reading NMEA from %1").arg(where), true);
            if (ReadUntilDying(socket)) {
                return;
            }
            problem = tr("connection lost");
        } else {
            problem = socket.state() == QAbstractSocket::UnconnectedState ? socket.errorString()
                                                                          : tr("no answer");
        }
        qCInfo(lcGps) << where << problem;
        Q_EMIT StateChanged(tr("%1: %2; trying again every %3 s")
                                .arg(where, problem)
                                .arg(m_retryInterval.count() / 1000.0),
                            false);
        socket.abort();
        if (!Pause(m_retryInterval)) {
            return;
        }
    }
}

}  // namespace vuzeve
