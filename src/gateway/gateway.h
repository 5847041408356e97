#pragma once

#include <QObject>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "aprs/monitorframe.h"
#include "base/activeobject.h"
#include "base/clock.h"
#include "gateway/gatewayline.h"
#include "gateway/gatewaylineassembler.h"

namespace vuzeve {

// The receive-only link to an APRS internet server. Its worker thread connects with a socket
// of its own, sends the log-in line, reads the server's lines, converts every frame line into
// a monitor text and hands the lines of each receive to the sink on the thread the gateway
// lives in (the user-interface thread), waiting until they have been handled there. Lines
// starting with "#" are the server's own (banner, keep-alives, log-in reply) and are no
// frames. When the server closes the connection, a connection fails or falls silent, the
// worker connects again after 2 s, doubling up to 60 s, for as long as the gateway exists.
//
// Stopping never waits on the user-interface thread: Kill wakes the worker out of every wait
// (host lookup, connect, receive, hand-over, back-off) and the destructor joins it. So the
// worker has ended before the gateway is released, and no line reaches the sink afterwards.
class GateWay : public QObject, public ActiveObject {
    Q_OBJECT
public:
    enum class State { Idle, Connecting, Connected, Waiting };

    struct Target {
        std::string host;
        int port = 0;
        std::string loginLine;  // sent after every connect, CR LF included
    };

    struct Status {
        State state = State::Idle;
        // The server's answer to the log-in, without "# " ("logresp CALL unverified, ...").
        std::string loginReply;
        // Why the last connection ended or the last attempt failed.
        std::string lastError;
        // While waiting: the wait planned, and the steady-clock milliseconds it ends.
        int retryDelayMs = 0;
        int64_t retryAtMs = 0;
        int attempts = 0;     // to connect, successful or not
        int connections = 0;  // that succeeded
        int64_t framesDelivered = 0;
    };

    static constexpr int kFirstRetryMs = 2000;
    static constexpr int kMaxRetryMs = 60000;
    static constexpr int kConnectTimeoutMs = 15000;
    // Real servers send a keep-alive every 20 s; this long without a byte means a dead link.
    static constexpr int kSilenceMs = 90000;
    // A connection that lasted this long starts the back-off again from its first step.
    static constexpr int kSteadyMs = 60000;

    // Called on the gateway's thread for every converted line: its monitor text, and the
    // frame's parts as views into that text.
    using FrameSink = std::function<void(std::string_view monitorText, const MonitorFrame& frame)>;

    // Called on the same thread before each frame goes to the sink, with the source calls of
    // the frames of the same receive twice and once StationDatabase::kLookAhead places behind
    // it (empty when there is none): the decoder starts loading their stations while the frames
    // before them are decoded.
    using LookAhead = std::function<void(std::string_view farSource, std::string_view nearSource)>;

    GateWay(const Clock& clock, FrameSink sink, QObject* parent = nullptr);
    ~GateWay() override;

    // Starts the worker on `target`; only the first call counts.
    void Connect(Target target);
    const Target& GetTarget() const { return m_target; }
    Status GetStatus() const;
    // Milliseconds until the next attempt, or -1 when none is planned.
    int RetryRemainingMs() const;
    // Before Connect.
    void SetLookAhead(LookAhead lookAhead) { m_lookAhead = std::move(lookAhead); }
    // Scales every delay and time-out (tests); before Connect.
    void SetTimeScale(double scale) { m_timeScale = scale; }

    static int64_t SteadyNowMs();

Q_SIGNALS:
    // Emitted by the worker: the state or the log-in reply changed.
    void StatusChanged();
    // Emitted by the worker when the very first attempt to connect failed.
    void FirstAttemptFailed(QString reason);

protected:
    void InitThread() override {}
    void Run() override;
    void FlushThread() override;

private:
    enum class Wake { Ready, TimedOut, Stopped };

    int Scaled(int ms) const;
    Wake Poll(int fd, short events, int timeoutMs);
    bool Pause(int ms) { return Poll(-1, 0, ms) != Wake::Stopped; }
    int OpenConnection(std::string* why);
    int ConnectTo(const void* address, unsigned length, int family, std::string* why);
    bool SendAll(int fd, std::string_view bytes, std::string* why);
    void ReceiveLoop(int fd, std::string* why);
    void OnServerComment(std::string_view line);
    // The monitor texts of one receive, one after the other in one buffer.
    struct Batch {
        std::string texts;
        std::vector<GatewayText> frames;
        bool Empty() const { return frames.empty(); }
        void Clear() {
            texts.clear();
            frames.clear();
        }
    };
    bool HandOver(Batch& batch);
    void DeliverPending();
    void SetState(State state, std::string why = {}, int retryDelayMs = 0);

    const Clock& m_clock;
    FrameSink m_sink;
    LookAhead m_lookAhead;
    Target m_target;
    double m_timeScale = 1.0;
    int m_wakeFd = -1;  // written by FlushThread; every wait of the worker watches it
    GatewayLineAssembler m_assembler;  // the worker's

    mutable std::mutex m_mutex;
    std::condition_variable m_handedOver;
    Batch m_pending;  // the lines being handed over
    bool m_handled = true;
    Status m_status;
};

}  // namespace vuzeve
