#include "platform/shared/instance.h"

#include "core/fichiers.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace veltora {

long long mon_pid() {
    return static_cast<long long>(::getpid());
}

void terminer_processus(long long pid) {
    if (pid > 0 && pid <= 0x7fffffff) ::kill(static_cast<pid_t>(pid), SIGTERM);
}

bool processus_vivant(long long pid) {
    if (pid <= 0 || pid > 0x7fffffff) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

VerrouInstance::VerrouInstance(std::string chemin) : chemin_(std::move(chemin)) {}

VerrouInstance::~VerrouInstance() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

namespace {

// A lock on `fd` that another open file holds: EWOULDBLOCK. Anything else is no holder.
bool tenu_ailleurs(int fd) {
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

// Opens without following a link and without waiting on a FIFO; only a regular file will do.
int ouvrir_regulier(const std::string& chemin, int drapeaux) {
    int fd = ::open(chemin.c_str(), drapeaux | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::optional<long long> VerrouInstance::instance_existante() const {
    int fd = ouvrir_regulier(chemin_, O_RDONLY);
    if (fd < 0) return std::nullopt;
    std::optional<long long> vivant;
    if (tenu_ailleurs(fd)) {
        auto texte = lire_fichier(chemin_);
        auto pid = texte ? lire_numero(*texte) : std::nullopt;
        vivant = pid ? pid : std::optional<long long>(0); // held, even if the number is odd
    } else if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        // no locking on this file system: fall back to the zero-signal probe
        auto texte = lire_fichier(chemin_);
        auto pid = texte ? lire_numero(*texte) : std::nullopt;
        if (pid && processus_vivant(*pid)) vivant = pid;
    }
    ::close(fd);
    return vivant;
}

bool VerrouInstance::ecarter() const {
    // A file, a link or an empty folder goes; a folder with something in it is moved aside.
    std::error_code ec;
    std::filesystem::remove(chemin_, ec);
    if (!ec) return true;
    std::filesystem::rename(chemin_, chemin_ + ".ecarte-" + std::to_string(mon_pid()), ec);
    return !ec;
}

namespace {

// Places the user alone may write: the runtime folder (private to the user), then the
// temporary folder under a name of the user's own.
std::vector<std::string> replis_par_defaut() {
    std::vector<std::string> r;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') r.push_back(std::string(runtime) + "/veltora.lock");
    std::error_code ec;
    auto tmp = std::filesystem::temp_directory_path(ec);
    if (!ec) r.push_back((tmp / ("veltora-" + std::to_string(::geteuid()) + ".lock")).string());
    return r;
}

// A lock in a shared folder counts only when it is the user's own file.
bool a_moi(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
}

} // namespace

bool VerrouInstance::prendre() {
    const std::string propre = chemin_;
    std::vector<std::string> lieux{propre};
    for (const std::string& ailleurs : replis_ ? *replis_ : replis_par_defaut())
        lieux.push_back(ailleurs);
    for (std::size_t i = 0; i < lieux.size(); ++i) {
        chemin_ = lieux[i];
        const Prise p = prendre_ici(i > 0);
        if (p != Prise::impossible) return p == Prise::prise;
    }
    // No lock can be made anywhere: run alone.
    chemin_ = propre;
    return true;
}

VerrouInstance::Prise VerrouInstance::prendre_ici(bool repli) {
    for (int essai = 0; essai < 3; ++essai) {
        int fd = ouvrir_regulier(chemin_, O_RDWR | O_CREAT);
        if (fd >= 0 && repli && !a_moi(fd)) {
            ::close(fd);
            return Prise::impossible;
        }
        if (fd < 0) {
            // A folder, a link, a FIFO, a file we may not write (mode 000, left by sudo): none of
            // them is a running instance's lock unless one really holds it.
            int lecture = ouvrir_regulier(chemin_, O_RDONLY);
            bool tenu = lecture >= 0 && tenu_ailleurs(lecture);
            if (lecture >= 0) ::close(lecture);
            if (tenu && !repli) return Prise::tenue;
            if (repli || !ecarter()) break;
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                ::close(fd);
                return Prise::tenue;
            }
            // Locking unavailable here: the zero-signal probe decides.
            auto texte = lire_fichier(chemin_);
            auto pid = texte ? lire_numero(*texte) : std::nullopt;
            if (pid && *pid != mon_pid() && processus_vivant(*pid)) {
                ::close(fd);
                return Prise::tenue;
            }
        } else {
            // Another launch may have moved the file aside between our open and our lock.
            struct stat ouvert {
            }, present{};
            if (::fstat(fd, &ouvert) != 0 || ::lstat(chemin_.c_str(), &present) != 0 ||
                ouvert.st_ino != present.st_ino || ouvert.st_dev != present.st_dev) {
                ::close(fd);
                continue;
            }
        }
        std::string texte = std::to_string(mon_pid());
        if (::ftruncate(fd, 0) == 0) {
            ssize_t n = ::pwrite(fd, texte.data(), texte.size(), 0);
            (void)n;
        }
        handle_ = fd;
        tenu_ = true;
        return Prise::prise;
    }
    return Prise::impossible;
}

void VerrouInstance::liberer() {
    if (!tenu_) return;
    supprimer(chemin_);
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    handle_ = -1;
    tenu_ = false;
}

void toucher(const std::string& chemin) {
    // never waits on a FIFO put in its place
    int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ::futimens(fd, nullptr);
    ::close(fd);
}

namespace {

// Whether `fd` is still the file at `chemin`: the program may have taken it away meanwhile.
bool encore_en_place(int fd, const std::string& chemin) {
    struct stat ouvert {
    }, present{};
    return ::fstat(fd, &ouvert) == 0 && S_ISREG(ouvert.st_mode) &&
           ::lstat(chemin.c_str(), &present) == 0 && ouvert.st_ino == present.st_ino &&
           ouvert.st_dev == present.st_dev;
}

bool ecrire_tout(int fd, const std::string& texte) {
    return ::write(fd, texte.data(), texte.size()) == ssize_t(texte.size());
}

// Adds the line to the file at `chemin`, under its lock, if it is still there when the lock is
// ours. Nothing when there is no such file or it was taken meanwhile.
std::optional<bool> ajouter_sous_verrou(const std::string& chemin, const std::string& ligne,
                                        int creation) {
    int fd = ::open(chemin.c_str(),
                    O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | creation,
                    0600);
    if (fd < 0) return errno == ENOENT ? std::nullopt : std::optional<bool>(false);
    std::optional<bool> ok;
    if (::flock(fd, LOCK_EX) == 0 && encore_en_place(fd, chemin)) ok = ecrire_tout(fd, ligne);
    ::close(fd); // the lock goes with it
    return ok;
}

} // namespace

// The file appears whole: written beside it, then linked under its name, which fails while
// earlier commands wait there. Those are appended to under the file's lock, which the program
// takes once it has moved the file aside, so no word lands in a file already read.
bool deposer_commande(const std::string& chemin, const std::string& mot) {
    const std::string ligne = mot + "\n";
    static int compteur = 0;
    for (int essai = 0; essai < 8; ++essai) {
        const std::string a_cote =
            chemin + "." + std::to_string(mon_pid()) + "." + std::to_string(++compteur) + ".new";
        int fd = ::open(a_cote.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const bool ecrit = ecrire_tout(fd, ligne);
            ::close(fd);
            const int lien = ecrit ? ::link(a_cote.c_str(), chemin.c_str()) : -1;
            const int erreur = errno;
            ::unlink(a_cote.c_str());
            if (lien == 0) return true;
            if (ecrit && erreur != EEXIST) {
                // A file system without links: the file is made in place.
                if (auto ok = ajouter_sous_verrou(chemin, ligne, O_CREAT)) return *ok;
                continue;
            }
        } else if (errno != EEXIST) {
            // No room beside it (a folder that takes no new names): in place, as a last resort.
            if (auto ok = ajouter_sous_verrou(chemin, ligne, O_CREAT)) return *ok;
            continue;
        }
        if (auto ok = ajouter_sous_verrou(chemin, ligne, 0)) return *ok;
    }
    return false;
}

void attendre_ecritures(const std::string& chemin) {
    int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    // A writer holds the lock only while it writes one line; a process that keeps it longer is
    // not waited for.
    for (int i = 0; i < 50; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        ::usleep(2000);
    }
    ::close(fd);
}

} // namespace veltora
