/*
 * Carries one guided break from the start of its phase to its journal entry. maj_panneau_pause
 * opens the panel and either asks the check-in question or draws a break, and whichever way a
 * break is drawn it goes on screen through afficher_pause, which sets the break, its first step,
 * its tip and the time the strict delay counts from. The closing commands set pause_faite and
 * pause_ressenti. These reach the journal either through remplir, while the entry is being closed,
 * or through majorer_entree_pause, which edits the entry at acces_.entree_pause.
 */
#include "breaks/etat_pause.h"

#include "core/config.h"
#include "core/heure_locale.h"

#include <algorithm>

namespace veltora {

EtatPause::EtatPause(const Json& cfg, const Catalogue& catalogue, Moteur& moteur,
                     JournalMoteur& journal, AccesJournal acces, const Clock& clock, Random& hasard)
    : cfg_(cfg), catalogue_(catalogue), moteur_(moteur), journal_(journal),
      acces_(std::move(acces)), clock_(clock),
      selecteur_(catalogue, acces_.historique, cfg, clock, hasard) {}

// With a single exercise in the catalogue the answer could not change the draw, so the question is
// not asked.
bool EtatPause::demander_etat() const {
    return lire(cfg_, CLE_DEMANDER_ETAT) && moteur_.etat().total >= ETAT_DUREE_MINI &&
           catalogue_.pauses.size() > 1;
}

bool EtatPause::pause_en_cours() const {
    EtatMoteur e = moteur_.etat();
    return e.running && !e.finished && est_pause(e.phase);
}

void EtatPause::maj_panneau_pause() {
    if (!vue_) return;
    if (pause_en_cours() && !catalogue_.pauses.empty()) {
        // Leaves pause_courante, the answers and the entry index untouched while the feedback is
        // open, because noter_ressenti still has to write them.
        if (vue_->ressenti_visible()) return;
        // Tests that pause_faite is present, not that it is true: a skipped break (false) makes
        // room for a new one just like a finished break.
        if (!pause_courante || pause_faite) {
            pause_faite.reset();
            pause_ressenti.reset();
            etat_choisi.reset();
            // Forgets the previous entry, otherwise the answers to the new break would be written
            // into the old one.
            acces_.entree_pause.reset();
            if (demander_etat()) {
                montrer_etats();
            } else if (const Pause* p = choisir_pause()) {
                afficher_pause(*p);
            }
        }
        vue_->ouvrir_panneau();
        return;
    }
    if (vue_->panneau_visible()) vue_->fermer_panneau_pause();
    pause_courante = nullptr;
    conseil_courant.reset();
    pause_faite.reset();
    pause_ressenti.reset();
}

void EtatPause::montrer_etats() {
    etat_choisi.reset();
    if (vue_) vue_->montrer_etats();
}

void EtatPause::afficher_pause(const Pause& pause) {
    pause_courante = &pause;
    etape = 0;
    conseil_courant = selecteur_.choisir_conseil(pause, etat_choisi);
    pause_affichee_a = clock_.now();
    if (vue_) vue_->montrer_pause(pause, conseil_courant);
}

// The answer is stored before the draw because choisir_pause reads etat_choisi. An empty key is
// still an answer, but it names no zone.
void EtatPause::choisir_etat(const std::string& cle) {
    etat_choisi = cle;
    if (vue_) vue_->etat_repondu(cle);
    if (const Pause* p = choisir_pause()) afficher_pause(*p);
}

void EtatPause::pause_suivante() {
    if (!vue_ || !vue_->panneau_visible()) return;
    if (const Pause* p = choisir_pause()) afficher_pause(*p);
}

// With n = 3, "next" on step 2 gives 3, which is past the end, and "previous" on step 0 gives -1.
// With n = 0 no neighbour exists, so both directions take the fallbacks.
DestinationEtape navigation_etape(int etape, int n, bool en_avant, bool question) {
    const int voisine = en_avant ? etape + 1 : etape - 1;
    if (voisine >= 0 && voisine < n) return {EcranPause::etape, voisine};
    if (question) return {EcranPause::question};
    return {en_avant ? EcranPause::autre_pause : EcranPause::rien};
}

void EtatPause::etape_suivante() {
    const int n = pause_courante ? int(pause_courante->steps.size()) : 0;
    aller(navigation_etape(etape, n, true, demander_etat()));
}

void EtatPause::etape_precedente() {
    const int n = pause_courante ? int(pause_courante->steps.size()) : 0;
    aller(navigation_etape(etape, n, false, demander_etat()));
}

void EtatPause::aller(DestinationEtape d) {
    switch (d.ecran) {
    case EcranPause::etape:
        etape = d.etape;
        if (vue_) vue_->montrer_etape(etape);
        break;
    case EcranPause::question:
        montrer_etats();
        break;
    case EcranPause::autre_pause:
        if (const Pause* p = choisir_pause()) afficher_pause(*p);
        break;
    case EcranPause::rien:
        break;
    }
}

// Sets the flag without touching the entry: noter_ressenti writes it together with the feedback,
// or remplir hands it over at closing.
void EtatPause::pause_terminee() {
    pause_faite = true;
    if (vue_) vue_->montrer_ressenti();
}

void EtatPause::noter_ressenti(const std::string& reponse) {
    // These are the three words CumulScores gives a weight to; anything else leaves the state and
    // the panel as they are.
    if (reponse != "mieux" && reponse != "pareil" && reponse != "moins_bien") return;
    pause_ressenti = reponse;
    majorer_entree_pause();
    if (vue_) vue_->fermer_panneau_pause();
}

void EtatPause::pause_passee() {
    if (strict_restant() > 0) return;
    pause_faite = false;
    pause_ressenti.reset();
    majorer_entree_pause();
    if (vue_) vue_->fermer_panneau_pause();
}

void EtatPause::reporter_pause() {
    if (moteur_.bureau_actif()) return; // the day plan decides the breaks
    pause_faite.reset();
    pause_ressenti.reset();
    if (vue_) vue_->fermer_panneau_pause();
    // The break's record is closed while the break is still the current phase, before the engine
    // interposes the work.
    journal_.log_phase(false, false);
    moteur_.reporter_pause(REPIT);
}

void EtatPause::majorer_entree_pause() {
    auto& index = acces_.entree_pause;
    Historique& h = acces_.historique;
    // Without an index there is no closed entry to edit, and the answers stay in the fields for
    // remplir.
    if (!index) return;
    if (*index >= h.size() || !h[*index].est_objet()) return;
    Json entree = h.en_json(*index);
    // Only answers that exist are written: skipping stores pause_faite = false and adds no
    // "ressenti" key.
    if (pause_faite) entree["pause_faite"] = *pause_faite;
    if (pause_ressenti) entree["ressenti"] = *pause_ressenti;
    h.remplacer(*index, entree);
    if (acces_.sauver) acces_.sauver();
}

int EtatPause::strict_restant() const {
    if (!lire(cfg_, CLE_STRICT) || !pause_affichee_a) return 0;
    // Shown at 100.0 and asked at 130.2, the rest is 14.8, so 15 seconds. The clamp gives 0 once
    // the delay is over and caps the wait at 45 if the clock goes back.
    double reste = arrondi_pair(STRICT_DELAI - (clock_.now() - *pause_affichee_a));
    return static_cast<int>(std::clamp(reste, 0.0, STRICT_DELAI));
}

void EtatPause::remplir(ContexteEntree& ctx) const {
    ctx.pause_courante = pause_courante != nullptr;
    ctx.pause_id = (pause_courante && pause_courante->id) ? Json(*pause_courante->id) : Json();
    ctx.etat = etat_choisi;
    ctx.pause_faite = pause_faite;
    ctx.ressenti = pause_ressenti;
}

} // namespace veltora
