// Runs a piece of a test as an ordinary user: permissions mean nothing to root, and the tests
// may well run as root.
#pragma once
#ifndef _WIN32 // POSIX users and processes

#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace veltora::test {

inline constexpr uid_t UTILISATEUR_ORDINAIRE = 65534; // nobody

// Runs `corps` in a child process; under root, the child first hands `home` over to nobody and
// becomes nobody. True when `corps` returned true.
inline bool comme_utilisateur(const std::string& home, const std::function<bool()>& corps) {
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (::geteuid() == 0) {
            if (::chown(home.c_str(), UTILISATEUR_ORDINAIRE, UTILISATEUR_ORDINAIRE) != 0 ||
                ::setgid(UTILISATEUR_ORDINAIRE) != 0 || ::setuid(UTILISATEUR_ORDINAIRE) != 0)
                ::_exit(3);
        }
        ::_exit(corps() ? 0 : 1);
    }
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    return WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

} // namespace veltora::test
#endif
