/*
 * Passes SIGTERM and SIGINT to the event loop through a socket pair. The handler writes the signal
 * number as one byte into one end, a QSocketNotifier on the other end wakes the UI thread, and
 * OnReadable reads the byte and emits TerminationRequested.
 */
#include "app/unixsignalwatcher.h"

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

namespace vuzeve {

namespace {

// The handler may only write to a descriptor; the notifier reads on the UI thread.
int g_signalPipe[2] = {-1, -1};

void OnSignal(int number) {
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

}  // namespace

UnixSignalWatcher::UnixSignalWatcher(QObject* parent) : QObject(parent) {
    // The pair is created once and reused by any later watcher; if creating it fails, neither the
    // notifier nor the handlers are installed.
    if (g_signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) {
        return;
    }
    m_notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UnixSignalWatcher::OnReadable);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

UnixSignalWatcher::~UnixSignalWatcher() {
    // Only the handlers are reset; the socket pair stays open for reuse.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
}

void UnixSignalWatcher::OnReadable() {
    char byte = 0;
    if (::read(g_signalPipe[1], &byte, 1) == 1) {
        Q_EMIT TerminationRequested(byte);
    }
}

}  // namespace vuzeve
