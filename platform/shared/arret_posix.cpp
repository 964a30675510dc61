/*
 * Turns termination signals into a call of quitter on the event loop. The handler only writes a
 * byte to a socket pair; a notifier on the other end reads it and makes the call. The pair must
 * exist before the handlers are installed.
 */
#include "platform/shared/arret.h"

#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace veltora {

namespace {
int tube[2] = {-1, -1};

extern "C" void sur_signal(int) {
    char c = 1;
    ssize_t n = ::write(tube[1], &c, 1); // async-signal-safe; the event loop does the rest
    (void)n;
}
} // namespace

void router_arret(QObject* parent, std::function<void()> quitter) {
    if (tube[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, tube) != 0) return;
    ::fcntl(tube[1], F_SETFL, O_NONBLOCK);
    auto* notif = new QSocketNotifier(tube[0], QSocketNotifier::Read, parent);
    QObject::connect(notif, &QSocketNotifier::activated, parent, [quitter = std::move(quitter)] {
        char buf[16];
        // Takes up to 16 bytes, so signals that arrive close together can share one call.
        ssize_t n = ::read(tube[0], buf, sizeof buf);
        (void)n;
        quitter();
    });
    struct sigaction sa {};
    sa.sa_handler = sur_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &sa, nullptr);
}

} // namespace veltora
