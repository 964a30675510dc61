/*
 * Keeps a single instance by holding flock on a file that contains the holder's pid. prendre takes
 * the exclusive lock and writes the pid; instance_existante tries a shared lock and, if refused,
 * reads that pid back. Where flock fails for another reason, a signal probe of the recorded pid
 * decides.
 */
#include "platform/instance.h"

#include "core/fichiers.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace veltora {

long long mon_pid() { return static_cast<long long>(::getpid()); }

void terminer_processus(long long pid) {
    // kill treats zero and negative values as process groups, hence the lower bound.
    if (pid > 0 && pid <= 0x7fffffff) ::kill(static_cast<pid_t>(pid), SIGTERM);
}

bool processus_vivant(long long pid) {
    if (pid <= 0 || pid > 0x7fffffff) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

VerrouInstance::VerrouInstance(std::string chemin) : chemin_(std::move(chemin)) {}

// Closing drops the lock but leaves the file on disk; only liberer deletes it.
VerrouInstance::~VerrouInstance() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

std::optional<long long> VerrouInstance::instance_existante() const {
    int fd = ::open(chemin_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<long long> vivant;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN); // nobody holds it: whatever number it names is stale
    } else if (errno == EWOULDBLOCK) {
        auto texte = lire_fichier(chemin_);
        auto pid = texte ? lire_numero(*texte) : std::nullopt;
        // Zero means "held by an unknown pid", so callers must not use it as a process number.
        vivant = pid ? pid : std::optional<long long>(0); // held, even if the number is odd
    } else {
        // no locking on this file system: fall back to the zero-signal probe
        auto texte = lire_fichier(chemin_);
        auto pid = texte ? lire_numero(*texte) : std::nullopt;
        if (pid && processus_vivant(*pid)) vivant = pid;
    }
    ::close(fd);
    return vivant;
}

bool VerrouInstance::prendre() {
    int fd = ::open(chemin_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Cannot even open the file: the probe alone decides, and we run without a lock.
        auto texte = lire_fichier(chemin_);
        auto pid = texte ? lire_numero(*texte) : std::nullopt;
        // Success here leaves tenu_ false, so liberer will not delete the file.
        return !(pid && *pid != mon_pid() && processus_vivant(*pid));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            ::close(fd);
            return false;
        }
        // Locking unavailable here: the zero-signal probe decides.
        auto texte = lire_fichier(chemin_);
        auto pid = texte ? lire_numero(*texte) : std::nullopt;
        if (pid && *pid != mon_pid() && processus_vivant(*pid)) {
            ::close(fd);
            return false;
        }
    }
    std::string texte = std::to_string(mon_pid());
    // Truncation waits until after the lock attempt, so a refused instance cannot erase the
    // holder's pid. Without it, writing 678 over 12345 would read as 67845.
    if (::ftruncate(fd, 0) == 0) {
        ssize_t n = ::pwrite(fd, texte.data(), texte.size(), 0);
        (void)n;
    }
    // The descriptor stays open because closing it would release the lock.
    handle_ = fd;
    tenu_ = true;
    return true;
}

void VerrouInstance::liberer() {
    if (!tenu_) return;
    // Delete before closing: once unlocked, the file could be taken by another instance, whose
    // lock file would then vanish.
    supprimer(chemin_);
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    handle_ = -1;
    tenu_ = false;
}

void toucher(const std::string& chemin) {
    int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ::futimens(fd, nullptr);
    ::close(fd);
}

} // namespace veltora
