/*
 * Opens and closes phase records in the journal, reads the stored journal on first need, and tells
 * the session through callbacks that may be left empty.
 */
#include "tracking/journal_seance.h"

#include <utility>

namespace veltora {

JournalSeance::JournalSeance(const Clock& clock, std::string maison, Liens liens)
    : journal_(clock, std::move(maison)), liens_(std::move(liens)) {}

void JournalSeance::charger() {
    if (lu_) return;
    // Set before the callback, which may call historique() and so come back here.
    lu_ = true;
    journal_.load_historique();
    if (liens_.changement) liens_.changement();
}

void JournalSeance::note_phase(Phase phase, double prevue) {
    journal_.note_phase(id_phase(phase), prevue);
    if (liens_.phase_notee) liens_.phase_notee();
}

void JournalSeance::log_phase(bool terminee, bool sautee) {
    charger(); // never a record written over a journal not read yet
    const ContexteEntree contexte = liens_.contexte ? liens_.contexte() : ContexteEntree{};
    if (journal_.log_phase(terminee, sautee, contexte) && liens_.changement) liens_.changement();
}

} // namespace veltora
