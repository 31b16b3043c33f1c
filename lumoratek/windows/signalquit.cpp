/*
 * Turns a termination signal into an ordinary quit of the event loop: the handler writes a byte
 * into one end of a socket pair, and a notifier on the other end calls onSignal from the loop.
 */
#include "lumoratek/windows/signalquit.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace lumora::tek {

namespace {

int signalPipe[2] = {-1, -1};

void onUnixSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

}  // namespace

SignalQuit::SignalQuit(QObject* parent) : QObject(parent) {
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalQuit::onSignal);
}

bool SignalQuit::install(QObject* parent) {
    // A valid descriptor means an earlier call made the pair, so no second notifier is created.
    if (signalPipe[0] >= 0) return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return false;
    // The reading end is watched before the handlers are installed.
    new SignalQuit(parent);
    struct sigaction action = {};
    action.sa_handler = onUnixSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &action, nullptr);
    return true;
}

void SignalQuit::onSignal() {
    char byte = 0;
    // Takes the byte out; left there, it would keep the notifier firing.
    [[maybe_unused]] const auto got = ::read(signalPipe[1], &byte, 1);
    QCoreApplication::quit();
}

}  // namespace lumora::tek
