/*
 * Carries SIGTERM and SIGINT from the signal handler into the Qt event loop through a flag and a
 * socket pair. Catch creates the pair on its first call and installs OnSignal, which sets the flag
 * and writes a byte into the first socket. The constructor watches the second socket with a
 * notifier and also starts a 100 ms poll. Both lead to DeliverPending, which drains the socket and
 * emits shutdownRequested once per burst of signals. The destructor puts back the default
 * handlers.
 */
#include "shutdown_signals.h"

#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tamlo {

namespace {

constexpr int kPollMillis = 100;

int g_signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t g_signalled = 0;

void OnSignal(int)
{
    g_signalled = 1;
    if (g_signalPipe[0] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
    }
}

}  // namespace

void ShutdownSignals::Catch()
{
    // The pair is created only once. If socketpair fails, both ends stay -1, and a signal then
    // reaches the window through the flag and the poll alone. SOCK_NONBLOCK keeps the handler's
    // write from blocking when the socket buffer is full.
    if (g_signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPipe) != 0)
        g_signalPipe[0] = g_signalPipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent)
{
    Catch();
    if (g_signalPipe[1] >= 0) {
        notifier_ = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &ShutdownSignals::DeliverPending);
    }
    poll_ = new QTimer(this);
    poll_->setInterval(kPollMillis);
    connect(poll_, &QTimer::timeout, this, &ShutdownSignals::DeliverPending);
    poll_->start();
}

ShutdownSignals::~ShutdownSignals()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

void ShutdownSignals::DeliverPending()
{
    if (g_signalPipe[1] >= 0) {
        char bytes[16];
        // The socket is non-blocking, so read returns -1 once it is empty. Draining every byte
        // keeps old bytes from waking the notifier again.
        while (::read(g_signalPipe[1], bytes, sizeof bytes) > 0) {
        }
    }
    if (g_signalled == 0)
        return;
    // The flag is cleared before the emit, so several signals that arrive before one delivery give
    // a single shutdownRequested.
    g_signalled = 0;
    emit shutdownRequested();
}

}  // namespace tamlo
