/*
 * Keeps a single copy of the program running by locking one byte of a file whose text is the
 * holder's process id. prendre locks and keeps the handle open, instance_existante probes the same
 * byte and reads the id, and liberer closes the handle and deletes the file. The lock lives with
 * the open handle, so Windows drops it when the process ends and a leftover file blocks nobody.
 * The free functions check or end a process by id, refresh a file's write time and append command
 * lines.
 */
#include "platform/shared/instance.h"

#include "core/fichiers.h"

#include <filesystem>
#include <windows.h>

namespace veltora {

long long mon_pid() {
    return static_cast<long long>(GetCurrentProcessId());
}

void terminer_processus(long long pid) {
    // A process id has 32 bits here: a larger number would be cut by the cast and name another
    // process, 4294967300 becoming 4.
    if (pid <= 0 || pid > 0xffffffffLL) return;
    HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (!h) return;
    TerminateProcess(h, 0);
    CloseHandle(h);
}

bool processus_vivant(long long pid) {
    if (pid <= 0 || pid > 0xffffffffLL) return false;
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Access denied still proves that a process has this id; other failures count as not running.
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    bool vivant = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    CloseHandle(h);
    return vivant;
}

VerrouInstance::VerrouInstance(std::string chemin) : chemin_(std::move(chemin)) {}

VerrouInstance::~VerrouInstance() {
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

namespace {
HANDLE ouvrir(const std::string& chemin, DWORD acces, DWORD creation) {
    try {
        // Full sharing lets another copy open, rename or delete the file while it is held;
        // exclusion comes from the byte lock alone.
        return CreateFileW(chemin_systeme(chemin).c_str(), acces,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    } catch (...) {
        return INVALID_HANDLE_VALUE;
    }
}
} // namespace

std::optional<long long> VerrouInstance::instance_existante() const {
    HANDLE h = ouvrir(chemin_, GENERIC_READ, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    OVERLAPPED ov{};
    ov.Offset = 0xFFFFFFF0u;
    std::optional<long long> vivant;
    // A shared lock is refused while prendre's exclusive one is held. If granted, nobody holds the
    // file, and it is given back at once.
    if (LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov)) {
        UnlockFileEx(h, 0, 1, 0, &ov);
    } else {
        auto texte = lire_fichier(chemin_);
        auto pid = texte ? lire_numero(*texte) : std::nullopt;
        // The refused lock already proves a live holder, so an unreadable number gives 0, an
        // unknown id, and not an empty result.
        vivant = pid ? pid : std::optional<long long>(0);
    }
    CloseHandle(h);
    return vivant;
}

bool VerrouInstance::ecarter() const {
    // A file or an empty folder goes; a folder with something in it is moved aside.
    try {
        std::error_code ec;
        const auto chemin = chemin_systeme(chemin_);
        std::filesystem::remove(chemin, ec);
        if (!ec) return true;
        std::filesystem::rename(
            chemin, chemin_systeme(chemin_ + ".ecarte-" + std::to_string(mon_pid())), ec);
        return !ec;
    } catch (...) {
        return false;
    }
}

bool VerrouInstance::prendre() {
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int essai = 0; essai < 3 && h == INVALID_HANDLE_VALUE; ++essai) {
        h = ouvrir(chemin_, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
        // A folder or a file we may not write is nobody's lock: it makes room for a fresh one.
        if (h == INVALID_HANDLE_VALUE && !ecarter()) break;
    }
    if (h == INVALID_HANDLE_VALUE) return true; // no lock file can be made here: run without
    // Lock a byte far past the end so that the number itself stays readable.
    OVERLAPPED ov{};
    ov.Offset = 0xFFFFFFF0u;
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov)) {
        CloseHandle(h);
        return false;
    }
    std::string texte = std::to_string(mon_pid());
    SetFilePointer(h, 0, nullptr, FILE_BEGIN);
    // The old text is cut first: writing 56 over 1234 would otherwise leave 5634.
    SetEndOfFile(h);
    DWORD ecrit = 0;
    WriteFile(h, texte.data(), static_cast<DWORD>(texte.size()), &ecrit, nullptr);
    handle_ = reinterpret_cast<long long>(h);
    tenu_ = true;
    return true;
}

void VerrouInstance::liberer() {
    if (!tenu_) return;
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
    supprimer(chemin_);
    tenu_ = false;
}

void toucher(const std::string& chemin) {
    HANDLE h = ouvrir(chemin, FILE_WRITE_ATTRIBUTES, OPEN_ALWAYS);
    if (h == INVALID_HANDLE_VALUE) return;
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
}

// No advisory lock on Windows: nothing is waited for.
void attendre_ecritures(const std::string&) {}

bool deposer_commande(const std::string& chemin, const std::string& mot) {
    // With append access alone, each write lands at the current end of the file, so earlier words
    // are kept.
    HANDLE h = ouvrir(chemin, FILE_APPEND_DATA, OPEN_ALWAYS);
    if (h == INVALID_HANDLE_VALUE) return false;
    const std::string ligne = mot + "\n";
    DWORD ecrits = 0;
    const bool ok = WriteFile(h, ligne.data(), DWORD(ligne.size()), &ecrits, nullptr) &&
                    ecrits == DWORD(ligne.size());
    CloseHandle(h);
    return ok;
}

} // namespace veltora
