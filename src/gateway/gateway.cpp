/*
 * Runs the gateway's worker loop on a thread of its own and hands received frames to the thread
 * the gateway lives in. Run repeats connect, log-in, receive and back-off. OpenConnection resolves
 * the host on a detached thread and tries each address with a non-blocking connect, SendAll writes
 * the log-in line, and ReceiveLoop feeds the bytes to the line assembler, routing "#" lines to
 * OnServerComment and frame lines into a Batch. HandOver posts DeliverPending to the gateway's
 * thread and blocks until that reports the batch handled. Every wait goes through Poll, which also
 * watches the eventfd that FlushThread writes, so a stop ends any wait. Status and the pending
 * batch are shared under m_mutex.
 */
#include "gateway/gateway.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QPointer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include "aprs/stationdatabase.h"
#include "base/logging.h"
#include "gateway/gatewayline.h"

namespace vuzeve {

namespace {

// The most bytes one recv takes. A larger burst is simply read over the next loop turns.
constexpr size_t kReceiveBytes = 16384;
// Between two receives: a burst of lines gathers into one receive and one hand-over.
constexpr int kReceivePauseMs = 10;
// The log-in reply shown to the operator is cut to this length.
constexpr size_t kMaxReplyText = 200;

// Turns an errno value into readable text for the reasons shown to the operator.
std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// The host lookup cannot be interrupted, so it runs on a thread of its own that keeps its
// results here: a gateway stopped during a slow lookup does not wait for it, and the lookup
// finishing later touches nothing of the gateway.
struct Lookup {
    // When eventfd fails, fd stays -1 and OpenConnection reports the lookup as impossible instead
    // of starting the thread.
    Lookup() : fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Lookup() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    struct Address {
        sockaddr_storage address{};
        socklen_t length = 0;
        int family = 0;
    };

    const int fd;  // readable once done
    std::mutex mutex;
    bool done = false;
    std::string error;
    std::vector<Address> addresses;
};

// Runs on the detached thread. The shared_ptr keeps the Lookup alive after OpenConnection has
// given up, so a late result lands only in this object. On failure the error text is set, done
// still becomes true, and the descriptor is still signalled.
void Resolve(const std::shared_ptr<Lookup>& lookup, const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int result = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    {
        std::lock_guard lock(lookup->mutex);
        if (result != 0) {
            lookup->error = ::gai_strerror(result);
        }
        for (const addrinfo* at = found; at != nullptr; at = at->ai_next) {
            // An address too long for sockaddr_storage is skipped rather than copied past the end.
            if (at->ai_addrlen <= sizeof(sockaddr_storage)) {
                Lookup::Address address;
                std::memcpy(&address.address, at->ai_addr, at->ai_addrlen);
                address.length = at->ai_addrlen;
                address.family = at->ai_family;
                lookup->addresses.push_back(address);
            }
        }
        // done is set under the lock before the descriptor is written, so a reader woken by the
        // descriptor always finds the finished result.
        lookup->done = true;
    }
    if (found != nullptr) {
        ::freeaddrinfo(found);
    }
    ::eventfd_write(lookup->fd, 1);
}

}  // namespace

GateWay::GateWay(const Clock& clock, FrameSink sink, QObject* parent)
    : QObject(parent),
      m_clock(clock),
      m_sink(std::move(sink)),
      m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

GateWay::~GateWay() {
    Stop();
    if (m_wakeFd >= 0) {
        ::close(m_wakeFd);
    }
}

// Monotonic time, so retry deadlines do not jump when the wall clock is changed.
int64_t GateWay::SteadyNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void GateWay::Connect(Target target) {
    // A call while the worker is started is ignored and leaves the first target in force.
    if (IsStarted()) {
        return;
    }
    m_target = std::move(target);
    Resume();
}

GateWay::Status GateWay::GetStatus() const {
    std::lock_guard lock(m_mutex);
    return m_status;
}

int GateWay::RetryRemainingMs() const {
    const Status status = GetStatus();
    if (status.state != State::Waiting) {
        return -1;
    }
    // An overdue attempt reads as 0, not negative. For example, retryAtMs 5000 and now 5300 give
    // 0.
    return static_cast<int>(std::max<int64_t>(0, status.retryAtMs - SteadyNowMs()));
}

int GateWay::Scaled(int ms) const {
    // Never less than 1 ms. With scale 0.0001, 2000 ms gives lround(0.2) = 0, which is raised to
    // 1.
    return std::max(1, static_cast<int>(std::lround(ms * m_timeScale)));
}

void GateWay::FlushThread() {
    {
        // The worker tests IsDying() under this lock before it waits for a hand-over: taking
        // it here means the notification cannot fall between its test and its wait.
        std::lock_guard lock(m_mutex);
    }
    // The notification ends a HandOver wait, and the eventfd write makes any poll in Poll return
    // at once.
    m_handedOver.notify_all();
    if (m_wakeFd >= 0) {
        ::eventfd_write(m_wakeFd, 1);
    }
}

// Waits against one deadline across spurious wake-ups and EINTR, rechecking IsDying before and
// after each poll. With fd -1 it is a plain interruptible sleep, which is how Pause uses it.
GateWay::Wake GateWay::Poll(int fd, short events, int timeoutMs) {
    const int64_t deadline = SteadyNowMs() + timeoutMs;
    for (;;) {
        if (IsDying()) {
            return Wake::Stopped;
        }
        const int64_t left = deadline - SteadyNowMs();
        if (left <= 0) {
            return Wake::TimedOut;
        }
        // When fd is given it is always fds[0], which is why only fds[0].revents is tested below.
        // A wake-descriptor event alone loops back to the dying test.
        pollfd fds[2] = {};
        nfds_t count = 0;
        if (fd >= 0) {
            fds[count++] = {fd, events, 0};
        }
        if (m_wakeFd >= 0) {
            fds[count++] = {m_wakeFd, POLLIN, 0};
        }
        // Without a wake-up descriptor the dying counter is looked at ten times a second.
        const int64_t slice = m_wakeFd >= 0 ? left : std::min<int64_t>(left, 100);
        const int ready = ::poll(fds, count, static_cast<int>(slice));
        if (IsDying()) {
            return Wake::Stopped;
        }
        if (ready < 0 && errno != EINTR) {
            // Let the caller's receive or connect test find out what is wrong.
            return fd >= 0 ? Wake::Ready : Wake::TimedOut;
        }
        if (ready > 0 && fd >= 0 && fds[0].revents != 0) {
            return Wake::Ready;
        }
    }
}

// Connecting counts an attempt. Connected counts a connection and clears the old log-in reply. An
// empty why keeps the previous lastError visible. A zero delay means no retry is planned
// (retryAtMs 0).
void GateWay::SetState(State state, std::string why, int retryDelayMs) {
    {
        std::lock_guard lock(m_mutex);
        m_status.state = state;
        if (state == State::Connecting) {
            ++m_status.attempts;
        }
        if (state == State::Connected) {
            ++m_status.connections;
            m_status.loginReply.clear();
        }
        if (!why.empty()) {
            m_status.lastError = std::move(why);
        }
        m_status.retryDelayMs = retryDelayMs;
        m_status.retryAtMs = retryDelayMs > 0 ? SteadyNowMs() + retryDelayMs : 0;
    }
    // Emitted after the lock is released, so a directly connected slot may call GetStatus without
    // deadlocking on the non-recursive mutex.
    Q_EMIT StatusChanged();
}

void GateWay::Run() {
    // Back-off: waits of 2000, 4000, 8000, 16000 and 32000 ms, then 60000, since 64000 is capped.
    // The doubling happens after each wait, so the first wait is always the first step.
    int delayMs = kFirstRetryMs;
    bool first = true;
    while (!IsDying()) {
        SetState(State::Connecting);
        std::string why;
        const int fd = OpenConnection(&why);
        if (fd >= 0) {
            qCInfo(lcGateway) << "connected to" << QString::fromStdString(m_target.host)
                              << m_target.port;
            const int64_t since = SteadyNowMs();
            SetState(State::Connected);
            if (SendAll(fd, m_target.loginLine, &why)) {
                ReceiveLoop(fd, &why);
            }
            ::close(fd);
            // Drops any partial line of the closed connection so it cannot join the first line of
            // the next one.
            m_assembler.Reset();
            // Only a connection that lasted kSteadyMs (scaled) restarts the back-off. A quickly
            // dropped connection keeps doubling.
            if (SteadyNowMs() - since >= Scaled(kSteadyMs)) {
                delayMs = kFirstRetryMs;
            }
        } else if (first && !IsDying()) {
            Q_EMIT FirstAttemptFailed(QString::fromStdString(why));
        }
        first = false;
        if (IsDying()) {
            break;
        }
        // why holds the reason from OpenConnection, SendAll or ReceiveLoop. A stop never gets
        // here, because of the test just above.
        const int wait = Scaled(delayMs);
        qCInfo(lcGateway) << QString::fromStdString(why) << "- next attempt in" << wait << "ms";
        SetState(State::Waiting, why, wait);
        if (!Pause(wait)) {
            break;
        }
        delayMs = std::min(delayMs * 2, kMaxRetryMs);
    }
}

int GateWay::OpenConnection(std::string* why) {
    auto lookup = std::make_shared<Lookup>();
    if (lookup->fd < 0) {
        *why = "cannot look up " + m_target.host + ": " + ErrorText(errno);
        return -1;
    }
    try {
        std::thread(Resolve, lookup, m_target.host, m_target.port).detach();
    } catch (const std::system_error& error) {
        *why = "cannot look up " + m_target.host + ": " + error.what();
        return -1;
    }
    // On a time-out or stop the detached lookup keeps running. It writes into its own Lookup,
    // which is freed when both sides have let go.
    switch (Poll(lookup->fd, POLLIN, Scaled(kConnectTimeoutMs))) {
        case Wake::Stopped:
            return -1;
        case Wake::TimedOut:
            *why = "no answer looking up " + m_target.host;
            return -1;
        case Wake::Ready:
            break;
    }
    std::vector<Lookup::Address> addresses;
    {
        std::lock_guard lock(lookup->mutex);
        // Poll also reports Ready after a failed poll, so done is checked rather than assumed.
        if (!lookup->done) {
            *why = "no answer looking up " + m_target.host;
            return -1;
        }
        if (!lookup->error.empty()) {
            *why = m_target.host + ": " + lookup->error;
            return -1;
        }
        addresses = lookup->addresses;
    }
    *why = "no address for " + m_target.host;
    // A name with several addresses (a rotating server name): the first that answers.
    for (const Lookup::Address& address : addresses) {
        // Addresses are tried in lookup order. why ends up holding the last failure, and a stop
        // ends the search at once.
        const int fd = ConnectTo(&address.address, address.length, address.family, why);
        if (fd >= 0 || IsDying()) {
            return fd;
        }
    }
    return -1;
}

// Non-blocking connect. Immediate success returns the descriptor. EINPROGRESS waits for
// writability, and SO_ERROR then gives the real outcome. A stop closes the socket without setting
// why.
int GateWay::ConnectTo(const void* address, unsigned length, int family, std::string* why) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *why = "cannot create a socket: " + ErrorText(errno);
        return -1;
    }
    const std::string where = m_target.host + ":" + std::to_string(m_target.port);
    if (::connect(fd, static_cast<const sockaddr*>(address), length) != 0) {
        if (errno != EINPROGRESS) {
            *why = where + ": " + ErrorText(errno);
            ::close(fd);
            return -1;
        }
        const Wake wake = Poll(fd, POLLOUT, Scaled(kConnectTimeoutMs));
        if (wake != Wake::Ready) {
            if (wake == Wake::TimedOut) {
                *why = where + ": no answer";
            }
            ::close(fd);
            return -1;
        }
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
            error = errno;
        }
        if (error != 0) {
            *why = where + ": " + ErrorText(error);
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

// Loops over partial sends. MSG_NOSIGNAL makes a closed peer return an error instead of raising
// SIGPIPE. A zero or would-block send waits for writability for up to the connect time-out.
bool GateWay::SendAll(int fd, std::string_view bytes, std::string* why) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<size_t>(sent));
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            *why = "cannot log in: " + ErrorText(errno);
            return false;
        }
        const Wake wake = Poll(fd, POLLOUT, Scaled(kConnectTimeoutMs));
        if (wake == Wake::Stopped) {
            return false;
        }
        if (wake == Wake::TimedOut) {
            *why = "cannot log in: the server takes nothing";
            return false;
        }
    }
    return true;
}

void GateWay::ReceiveLoop(int fd, std::string* why) {
    // One buffer and one Batch serve every receive. The batch comes back from HandOver emptied but
    // keeps its capacity.
    std::vector<char> buffer(kReceiveBytes);
    Batch batch;
    for (;;) {
        switch (Poll(fd, POLLIN, Scaled(kSilenceMs))) {
            case Wake::Stopped:
                return;
            case Wake::TimedOut:
                *why = "the server fell silent";
                return;
            case Wake::Ready:
                break;
        }
        const ssize_t received = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (received == 0) {
            *why = "the server closed the connection";
            return;
        }
        if (received < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
                continue;
            }
            *why = "connection lost: " + ErrorText(errno);
            return;
        }
        // One time is taken per receive, so every line of a burst carries the same hour, minute
        // and second.
        const SystemTime now = m_clock.UtcNow();
        m_assembler.Feed(std::string_view(buffer.data(), static_cast<size_t>(received)),
                         [&](std::string_view line) {
                             // Lines that AppendGatewayText rejects add nothing. Accepted ones
                             // append their text to batch.texts and a frame referring into it.
                             if (line.front() == '#') {
                                 OnServerComment(line);
                             } else if (const auto made = AppendGatewayText(
                                            batch.texts, line, now.hour, now.minute, now.second)) {
                                 batch.frames.push_back(*made);
                             }
                         });
        // Blocks until the gateway's thread has handled this receive. A false result means a stop.
        if (!batch.Empty() && !HandOver(batch)) {
            return;
        }
        if (!Pause(kReceivePauseMs)) {
            return;
        }
    }
}

void GateWay::OnServerComment(std::string_view line) {
    // "# logresp CALL unverified, server NAME": the one server line the operator sees.
    constexpr std::string_view kReply = "# logresp ";
    if (line.substr(0, kReply.size()) != kReply) {
        return;
    }
    std::string reply;
    // Drops the leading "# ", keeps at most kMaxReplyText characters, and turns control characters
    // such as a tab into spaces.
    for (const char c : line.substr(2, kMaxReplyText)) {
        reply += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    qCInfo(lcGateway) << QString::fromLatin1(reply.data(), static_cast<qsizetype>(reply.size()));
    {
        std::lock_guard lock(m_mutex);
        m_status.loginReply = std::move(reply);
    }
    Q_EMIT StatusChanged();
}

// Moves the batch into m_pending, posts DeliverPending to the gateway's thread, and waits until it
// reports handled or a stop arrives. The batch swapped back is then cleared for reuse.
bool GateWay::HandOver(Batch& batch) {
    std::unique_lock lock(m_mutex);
    if (IsDying()) {
        return false;
    }
    std::swap(m_pending, batch);
    m_handled = false;
    lock.unlock();
    QMetaObject::invokeMethod(this, &GateWay::DeliverPending, Qt::QueuedConnection);
    lock.lock();
    m_handedOver.wait(lock, [this] { return m_handled || IsDying(); });
    // The delivery gives back an emptied batch: its room serves the next receive.
    std::swap(batch, m_pending);
    batch.Clear();
    return !IsDying();
}

void GateWay::DeliverPending() {
    Batch batch;
    {
        std::lock_guard lock(m_mutex);
        // A stale posted call, after the batch was already handled or during a stop, does nothing.
        if (IsDying() || m_handled) {
            return;
        }
        std::swap(batch, m_pending);
    }
    // The sink may run an event loop of its own (a message box) in which the gateway is
    // stopped and deleted: the lines and the sink are kept here, and nothing of the gateway
    // is touched once it is gone.
    const FrameSink sink = m_sink;
    const LookAhead lookAhead = m_lookAhead;
    const QPointer<GateWay> alive(this);
    const std::vector<GatewayText>& frames = batch.frames;
    const auto sourceAt = [&](size_t i) {
        return i < frames.size() ? frames[i].Frame(batch.texts).source : std::string_view();
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        // With kLookAhead k and five frames, for example k = 2, frame 0 gets far = frame 4 and
        // near = frame 2. Frame 1 gets an empty far, since 5 is past the end, and near = frame 3.
        if (lookAhead) {
            lookAhead(sourceAt(i + 2 * StationDatabase::kLookAhead),
                      sourceAt(i + StationDatabase::kLookAhead));
        }
        sink(frames[i].Text(batch.texts), frames[i].Frame(batch.texts));
        // The gateway was deleted inside the sink. The remaining frames are dropped and no member
        // is touched.
        if (!alive) {
            return;
        }
    }
    const auto delivered = static_cast<int64_t>(batch.frames.size());
    batch.Clear();
    {
        std::lock_guard lock(m_mutex);
        m_status.framesDelivered += delivered;
        // The emptied batch goes back to m_pending, where HandOver picks it up. m_handled releases
        // the worker's wait.
        std::swap(m_pending, batch);
        m_handled = true;
    }
    m_handedOver.notify_all();
}

}  // namespace vuzeve
