// One instance per user: an advisory lock held on the lock file for the life of the process.
// A crashed instance releases it with its process, so a reused process number never blocks a
// launch. The file still holds the process number as decimal text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veltora {

inline constexpr const char* LOCK_NOM = ".veltora.lock";
inline constexpr const char* SIGNAL_NOM = ".veltora.show";
std::string LOCK_PATH();
std::string SIGNAL_PATH();

// Parses the lock file's text: trimmed decimal, above zero; nothing otherwise.
std::optional<long long> lire_numero(const std::string& texte);

// True when a process with that number exists (zero-signal probe, or its Windows equivalent).
bool processus_vivant(long long pid);

class VerrouInstance {
  public:
    explicit VerrouInstance(std::string chemin);
    ~VerrouInstance();
    VerrouInstance(const VerrouInstance&) = delete;
    VerrouInstance& operator=(const VerrouInstance&) = delete;

    // Takes the lock and writes our process number. False only when a live instance holds it:
    // a lock file that cannot be opened or locked (a folder, mode 000, another user's) is
    // removed or moved aside and a fresh one taken.
    bool prendre();
    // Whether a lock file is ours: false after prendre() found no place for one at all.
    bool tenu() const { return tenu_; }
    // Drops the lock and deletes the file (only if we hold it).
    void liberer();
    // Where the lock goes when none can be made at its own path (a read-only home): the first
    // of these that works. By default the runtime folder, then the temporary folder, named for
    // the user. Only when none works does the program run without a lock.
    void replis(std::vector<std::string> chemins) { replis_ = std::move(chemins); }

    // The running instance's process number when one is alive, without taking the lock.
    std::optional<long long> instance_existante() const;

  private:
    // Removes whatever sits at the lock's path, or moves it aside. True when the path is free.
    bool ecarter() const;

    enum class Prise { prise, tenue, impossible };
    Prise prendre_ici(bool repli);

    std::string chemin_;
    std::optional<std::vector<std::string>> replis_;
    long long handle_ = -1; // file descriptor or HANDLE
    bool tenu_ = false;
};

// Creates the signal file or updates its modification time. Failures are ignored.
void toucher(const std::string& chemin);
// Deletes a file, ignoring failures.
void supprimer(const std::string& chemin);
// Adds one command word, on its own line, to the signal file (created when missing, never
// through a link). False when it could not be written.
bool deposer_commande(const std::string& chemin, const std::string& mot);
// Returns once no writer is adding to the file at `chemin` (at most a tenth of a second), so
// that a file taken aside is read whole.
void attendre_ecritures(const std::string& chemin);
// Takes the signal file away and gives its text: nothing when there was none, "" for an empty
// file, and "" too for a text far longer than any list of commands.
std::optional<std::string> relever_commandes(const std::string& chemin);

long long mon_pid();
// Asks a process to end (SIGTERM, or TerminateProcess on Windows); failures are ignored.
void terminer_processus(long long pid);

} // namespace veltora
