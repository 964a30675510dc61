// The session journal: one entry per phase that really ran, held in memory and mirrored whole
// to ~/.veltora_historique.json after every change.
#pragma once

#include "core/contexte_entree.h"
#include "core/fichiers.h"
#include "core/historique.h"
#include "core/seams.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace veltora {

// Phases shorter than this leave no trace.
inline constexpr double MIN_DUREE_LOG = 3.0;

// The record of the phase that runs now.
struct PhaseInfo {
    std::string type;
    double debut = 0.0;  // wall clock
    double prevue = 0.0; // the phase's full length at its start
};

// The journal list from a file's text: its top-level array, else empty. Never throws.
Historique historique_depuis(std::string_view texte);

// The file form: one line, ", " and ": ", non-ASCII characters written as UTF-8.
std::string historique_en_texte(const Historique& entrees);

class Journal {
  public:
    explicit Journal(const Clock& clock, std::string maison = dossier_maison())
        : clock_(clock), maison_(std::move(maison)) {}

    // Reads the journal file (or an older name of it); never fails.
    const Historique& load_historique();
    // Writes `entrees` whole over HISTO_PATH; never fails. False when the write did not happen.
    bool save_historique(const Historique& entrees);
    // Writes the journal held in memory, with the entries another writer added to the file
    // since it was read taken in first.
    bool sauver();
    // Writes it again when the last write failed (full disk, read-only home): the entries of
    // the session wait in memory, and every later write carries them. True when nothing waits.
    bool sauver_en_attente();

    // The phase `type` really starts now, planned for `prevue` seconds.
    void note_phase(const std::string& type, double prevue);
    // Closes the open record. True when an entry was written (the caller then refreshes what
    // is computed from the journal).
    bool log_phase(bool terminee, bool sautee, const ContexteEntree& contexte);
    void oublier_phase() { phase_info.reset(); }
    void reculer_debut(double secondes) {
        if (phase_info && secondes > 0) phase_info->debut -= secondes;
    }
    bool phase_ouverte() const { return phase_info.has_value(); }

    // Absence measured during the running phase.
    void ajouter_absence(double secondes) { absence_cumul += secondes; }

    Historique& historique() { return historique_; }
    const Historique& historique() const { return historique_; }

    std::optional<PhaseInfo> phase_info;
    double absence_cumul = 0.0;
    double absence_sonde = 0.0;
    // The entry last written for a break with a guided break on screen.
    std::optional<std::size_t> entree_pause;

  private:
    const Clock& clock_;
    std::string maison_;
    Historique historique_;
    // The current file exists but did not load: keep it aside before the first save over it.
    bool garder_avant_ecriture_ = false;
    // The last write failed: what is in memory is not on disk yet.
    bool en_attente_ = false;
    // The file as this journal last read or wrote it: size and modification time.
    std::optional<std::pair<std::uintmax_t, long long>> vu_;
    void reprendre_ajouts();
};

} // namespace veltora
