#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "base/activeobject.h"
#include "gps/gpssource.h"
#include "gps/nmeaparser.h"

class QIODevice;

namespace vuzeve {

// The GPS reader: a worker thread that reads NMEA from a serial port (8N1, no flow control,
// DTR and RTS off) or from gpsd over TCP, and keeps the latest fix. After each read that took
// in a fix sentence it hands over to the user-interface thread with a blocking queued call:
// FixReady is emitted there while the reader waits, so the receiver reads Fix() without a
// lock.
//
// The object lives on the user-interface thread; the port and the socket are made and used
// on the worker alone. Stopping never deadlocks against the hand-over: Shutdown raises the
// dying counter and runs the hand-over still queued for this object itself (which then does
// nothing), so a worker blocked in it is let go.
class QELGPS : public QObject, public ActiveObject {
    Q_OBJECT
public:
    // Pause between attempts to reach gpsd (or a serial port that went away).
    static constexpr std::chrono::milliseconds kRetryInterval{3000};

    explicit QELGPS(GpsSource source, QObject* parent = nullptr);
    ~QELGPS() override;

    const GpsSource& Source() const { return m_source; }
    // Before Resume: the pause between attempts (tests shorten it).
    void SetRetryInterval(std::chrono::milliseconds interval) { m_retryInterval = interval; }
    // The latest fix; read it only in a slot of FixReady (the reader waits meanwhile).
    const GpsFix& Fix() const { return m_parser.Fix(); }

    // Stops the worker and waits for it, at most `limit`; true when it has ended. Call on the
    // user-interface thread, not from a slot of FixReady.
    bool Shutdown(std::chrono::milliseconds limit);
    // For a worker that did not end within Shutdown: deletes this object once it has.
    void DeleteWhenEnded();

    // Hand-overs the worker has begun (for tests: the worker is waiting in the last one
    // until it is delivered).
    int HandOversBegun() const { return m_handOvers.load(); }

Q_SIGNALS:
    // A new fix is ready (user-interface thread, worker waiting).
    void FixReady();
    // The port cannot be opened or set up; the reader stays idle. `caption` is the port name.
    void OpenFailed(const QString& caption, const QString& text);
    // What the reader is doing, for the operator ("gpsd at …: connection lost, …").
    void StateChanged(const QString& text, bool working);

protected:
    void InitThread() override;
    void Run() override;
    void FlushThread() override;

private:
    void RunSerial();
    void RunGpsd();
    // Reads from `device` until dying or the device fails; false when it failed.
    bool ReadUntilDying(QIODevice& device);
    // Runs on the user-interface thread while the worker waits.
    void Deliver();
    // Sleeps `duration` unless Kill comes first; false when dying.
    bool Pause(std::chrono::milliseconds duration);

    GpsSource m_source;
    std::chrono::milliseconds m_retryInterval = kRetryInterval;
    NmeaParser m_parser;  // worker only, but for Fix() during the hand-over
    std::atomic<int> m_handOvers{0};
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseWake;
};

}  // namespace vuzeve
