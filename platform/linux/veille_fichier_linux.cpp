/*
 * Reports changes to one named file by watching its folder through inotify. The constructor opens
 * the descriptor, adds the watch and connects a notifier; when that fires, lire drains the queue
 * and calls the callback at most once. The descriptor doubles as the active flag: it is -1 after
 * an empty name, a failed setup or the end of the watch.
 */
#include "platform/shared/veille_fichier.h"

#include <QObject>
#include <QSocketNotifier>
#include <cstring>
#include <string_view>
#include <sys/inotify.h>
#include <unistd.h>

namespace veltora {

// Straight on inotify, with the name filtered here: a home folder changes all day, and only one
// name matters.
struct VeilleFichier::Impl {
    int fd = -1;
    std::string nom;
    std::function<void()> quand;
    std::unique_ptr<QSocketNotifier> notif;

    // From the notifier's own signal it cannot be deleted at once: it goes when the loop
    // is back.
    void fermer(bool depuis_le_signal = false) {
        if (notif && depuis_le_signal) {
            // Disabled at once, because the descriptor it listens to is closed just below while
            // the object lives on until the loop deletes it.
            notif->setEnabled(false);
            notif.release()->deleteLater();
        }
        notif.reset();
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    void lire() {
        bool concerne = false, finie = false;
        alignas(inotify_event) char buf[4096];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            // The descriptor is non-blocking, so an empty queue ends the loop here instead of
            // freezing the event loop.
            if (n <= 0) break;
            for (ssize_t i = 0; i + ssize_t(sizeof(inotify_event)) <= n;) {
                inotify_event e;
                std::memcpy(&e, buf + i, sizeof e);
                const char* nom_e = buf + i + sizeof e;
                i += ssize_t(sizeof e + e.len);
                if (i > n) break;
                // Events were dropped, perhaps ours among them, so the file counts as changed.
                if (e.mask & IN_Q_OVERFLOW) concerne = true;
                if (e.mask & (IN_IGNORED | IN_UNMOUNT)) finie = true;
                // The kernel pads the name with null bytes up to e.len; strnlen finds its real
                // end.
                if (e.len && std::string_view(nom_e, ::strnlen(nom_e, e.len)) == nom)
                    concerne = true;
            }
        }
        if (finie) fermer(true);
        if ((concerne || finie) && quand) quand();
    }
};

VeilleFichier::VeilleFichier(const std::string& dossier, std::string nom,
                             std::function<void()> quand)
    : d_(std::make_unique<Impl>()) {
    d_->nom = std::move(nom);
    d_->quand = std::move(quand);
    if (d_->nom.empty()) return;
    d_->fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (d_->fd < 0) return;
    if (::inotify_add_watch(d_->fd, dossier.c_str(),
                            IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB | IN_ONLYDIR) <
        0) {
        d_->fermer();
        return;
    }
    d_->notif = std::make_unique<QSocketNotifier>(d_->fd, QSocketNotifier::Read);
    Impl* d = d_.get();
    QObject::connect(d_->notif.get(), &QSocketNotifier::activated, [d] { d->lire(); });
}

VeilleFichier::~VeilleFichier() {
    d_->fermer();
}

bool VeilleFichier::active() const {
    return d_->fd >= 0;
}

} // namespace veltora
