// The engine's journal role: the record of the phase that runs, closed into the journal with
// what the session says about it. The journal file is read once, when something first needs it.
#pragma once

#include "core/journal.h"
#include "core/moteur.h"

#include <functional>
#include <string>

namespace veltora {

class JournalSeance final : public JournalMoteur {
  public:
    struct Liens {
        // What a closing record takes from the session: office mode, the intention, the break
        // on screen. Asked at each close, never kept.
        std::function<ContexteEntree()> contexte;
        // The journal changed: read at last, or a record written.
        std::function<void()> changement;
        // A phase really started and its record is open.
        std::function<void()> phase_notee;
    };

    JournalSeance(const Clock& clock, std::string maison, Liens liens);

    // Reads the journal file the first time only.
    void charger();
    bool lu() const { return lu_; }
    // The journal itself, read or not: the break state and the absence count write into it.
    Journal& journal() { return journal_; }
    const Historique& historique() {
        charger();
        return journal_.historique();
    }
    // One more try for the records whose write failed during the session.
    void sauver_en_attente() { journal_.sauver_en_attente(); }

    void note_phase(Phase phase, double prevue) override;
    void log_phase(bool terminee, bool sautee) override;
    void oublier_phase() override { journal_.oublier_phase(); }
    void reculer_debut(double secondes) override { journal_.reculer_debut(secondes); }
    bool phase_ouverte() const override { return journal_.phase_ouverte(); }

  private:
    Journal journal_;
    Liens liens_;
    bool lu_ = false;
};

} // namespace veltora
