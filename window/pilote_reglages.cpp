/*
 * Carries the user's changes from the home view and the settings cards to the stored settings,
 * then refreshes what depends on them. A change is usually written first, the engine is reset if
 * the new value must show at once, and the durations, quick rail and rhythms are redrawn. The
 * constructor wires the home column, brancher() brings the engine, and preparer() builds the
 * settings cards at the first request after that. Refreshes therefore test for a card before using
 * it, and the lock state is kept in members so that cards built later can take it up.
 */
#include "window/pilote_reglages.h"

#include "breaks/catalogue.h"
#include "breaks/programme.h"
#include "controls/rail_rapide.h"
#include "controls/switch.h"
#include "core/identite.h"
#include "core/mode_bureau.h"
#include "core/moteur.h"
#include "core/rythmes.h"
#include "platform/shared/demarrage_auto.h"
#include "platform/shared/services.h"
#include "themes/nom_theme.h"
#include "themes/teintes.h"
#include "tracking/journal_seance.h"
#include "tracking/statistiques.h"
#include "window/alentours.h"
#include "window/chrome.h"
#include "window/colonne_droite.h"
#include "window/fenetre_principale.h"
#include "window/integration_systeme.h"
#include "window/lien_demarrage.h"
#include "window/presentateur.h"
#include "window/reglages/carte_bureau.h"
#include "window/reglages/carte_couleurs.h"
#include "window/reglages/carte_durees.h"
#include "window/reglages/carte_favoris.h"
#include "window/reglages/carte_programme.h"
#include "window/reglages/carte_stats.h"
#include "window/reglages/carte_voix.h"
#include "window/vue_accueil.h"
#include "window/vue_reglages.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace veltora {

PiloteReglages::PiloteReglages(Contexte c, Liens liens)
    : c_(std::move(c)), liens_(std::move(liens)) {
    // Works on c_, filled just above, as `c` has been moved from. The engine is still null at this
    // point.
    construire_colonne();
}

void PiloteReglages::brancher(Moteur& moteur, JourneeBureau& bureau,
                              IntegrationSysteme& integration) {
    moteur_ = &moteur;
    bureau_ = &bureau;
    integration_ = &integration;
}

bool PiloteReglages::en_marche() const {
    return moteur_ && moteur_->etat().running;
}

// Until brancher() has run, colours and the quick rail are worked out as for "work".
std::string PiloteReglages::phase_courante() const {
    return moteur_ ? id_phase(moteur_->etat().phase) : "work";
}

std::string PiloteReglages::theme() const {
    return nom_theme(c_.reglages);
}

// The reset comes first so that the redraw shows the engine's new state. Without an engine nothing
// happens, and the redraw callback may be unset.
void PiloteReglages::remettre_et_montrer() {
    if (!moteur_) return;
    moteur_->reset();
    if (c_.win.chrome().redessiner) c_.win.chrome().redessiner();
}

// The right column and the office switch, which show from the start.
void PiloteReglages::construire_colonne() {
    VueAccueil& accueil = *c_.win.accueil();
    // These callbacks hold `this`, so this object must stay in place for as long as the home view
    // can call them.
    accueil.rythmes()->appliquer = [this](std::size_t i) { appliquer_rythme(i); };
    accueil.rapide()->rail()->ajuster = [this](int pas) { ajuster_rapide(pas); };
    accueil.ligne_bureau()->interrupteur()->command = [this](bool on) {
        on_switch(CLE_BUREAU.nom, on);
    };
    accueil.bandeau()->sur_modifier = [this] { ouvrir_horaires_bureau(); };
    accueil.bandeau()->sur_revenir = [this] { quitter_mode_bureau(); };
    // The rhythms and the office badge are painted with colours computed in this class, so a theme
    // change has to send them again.
    accueil.apres_theme = [this](const TeintesFenetre&) {
        refresh_rythmes();
        refresh_rapide();
        refresh_bandeau_bureau();
    };

    c_.presentateur.sur_verrou = [this](bool verrou) { lock_settings(verrou); };
    accueil.ligne_bureau()->interrupteur()->set(c_.reglages.get(CLE_BUREAU));
    montre_bureau(c_.reglages.get(CLE_BUREAU));
    // `false` does not mean that everything is open: with office mode on, lock_settings() still
    // locks the durations.
    lock_settings(false);
    // The settings view is built the first time it is asked for.
    c_.win.avant_reglages = [this] { preparer(); };
}

void PiloteReglages::construire_cartes() {
    ActionsCartes a;
    a.ajuster_duree = [this](const std::string& cle, int pas) { ajuster_duree(cle, pas); };
    a.basculer_option = [this](Cle<bool> cle, bool on) { on_switch(cle.nom, on); };
    a.lier_demarrage = [this](Switch* s) {
        new LienDemarrage(s, std::make_unique<DemarrageAuto>(
                                 QCoreApplication::applicationFilePath().toStdString(), c_.maison));
    };
    a.enregistrer_favori = [this] { enregistrer_favori(); };
    a.oublier_favori = [this](std::size_t i) { oublier_favori(i); };
    a.renommer_favori = [this](std::size_t i, const std::string& t) { renommer_favori(i, t); };
    a.basculer_bureau = [this](bool on) { on_switch(CLE_BUREAU.nom, on); };
    a.champ_bureau = [this](const std::string& cle, const std::string& texte) {
        on_bureau_changed(cle, texte);
    };
    a.resumer = [this] {
        return resume_journal(c_.journal.historique(), c_.contenus.pauses, c_.clock.now(), 1);
    };
    a.exporter = [this] { return sur_export(); };
    // The list is read once: without a programme, the tab holds the collection alone.
    if (!c_.contenus.programmes.empty()) a.basculer_programme = [this] { basculer_programme(); };
    a.voix_suivante = [this] { voix_suivante(); };
    a.essayer_voix = [this] { essayer_voix(); };
    a.avant_voix = [this] {
        // The list comes first: refresh_voix() takes its count from liste_voix_ and would pass 0
        // while that is empty.
        liste_voix();
        refresh_voix();
    };
    a.choisir_couleur = [this](const std::string& couleur) { choisir_couleur_phase(couleur); };
    a.apres_nuancier = [this] { c_.win.chrome().ajuster_hauteur(); };
    a.ouvrir_lien = [this](const std::string& adresse) { c_.services.ouvrir_lien(adresse); };
    // True only when the desktop is the one that binds the shortcut and the integration reports it
    // inactive.
    a.raccourci_a_lier = [this] {
        return c_.raccourci_par_le_bureau && integration_ && !integration_->raccourci_actif();
    };
    a.courriel = COURRIEL_AIDE;
    a.site = SITE_ORNIVA;
    c_.win.reglages()->construire_cartes(c_.timers, c_.clock, c_.reglages, std::move(a));
}

// Builds once. Asked before brancher(), it returns with prets_ still false, so a later request can
// do the work.
void PiloteReglages::preparer() {
    if (prets_ || !moteur_) return;
    // Set before the building starts, so that a call coming back through cartes_reglages() or
    // montrer_groupe() does not build a second time.
    prets_ = true;
    construire_cartes();
    if (liens_.construire_carte_flottant) liens_.construire_carte_flottant(*c_.win.reglages());
    // The new cards as the rest of the window is now.
    refresh_favoris();
    montre_bureau(c_.reglages.get(CLE_BUREAU));
    // Replays the last lock received: lock_settings() recorded it even though there was no card to
    // apply it to.
    lock_settings(verrou_);
    if (liens_.apply_theme) liens_.apply_theme();
    refresh_stats();
    refresh_programme();
}

// Builds the cards if needed. The refresh methods ask the settings view directly instead, so that
// a mere refresh never triggers the building.
const CartesReglages& PiloteReglages::cartes_reglages() {
    preparer();
    return c_.win.reglages()->cartes_reglages();
}

void PiloteReglages::montrer_groupe(const std::string& cle) {
    preparer();
    c_.win.reglages()->montrer_groupe(cle);
}

// Without the card there is nothing to draw; preparer() comes back here through montre_bureau()
// and lock_settings().
void PiloteReglages::refresh_durees() {
    if (CarteDurees* c = c_.win.reglages()->cartes_reglages().durees)
        c->rafraichir(c_.reglages.json(), durees_verrouillees_);
}

// Keeps two locks. The office hours follow `verrou` alone, while the durations are also locked by
// office mode: with `verrou` false and office mode on, the hours can be typed but the durations
// cannot be changed.
void PiloteReglages::lock_settings(bool verrou) {
    verrou_ = verrou;
    durees_verrouillees_ = verrou || c_.reglages.get(CLE_BUREAU);
    refresh_durees();
    if (CarteBureau* c = c_.win.reglages()->cartes_reglages().bureau) c->set_saisie(!verrou);
}

void PiloteReglages::ajuster_duree(const std::string& cle, int pas) {
    if (durees_verrouillees_) return;
    const Bornes* b = bornes_de(BORNES_DUREE, cle);
    // An unknown key, or a step that pas_sur_rail() turns down, ends here, before a paused phase
    // could be lost to the reset.
    if (!b || !pas_sur_rail(c_.reglages, cle, pas, b->bas, b->haut)) return;
    // Stopped, the new length shows at once (a paused phase is abandoned).
    if (!en_marche()) remettre_et_montrer();
    refresh_durees();
    refresh_rapide();
    refresh_rythmes();
}

// Changes the length tied to the current phase. Unlike ajuster_duree(), it does not consult
// durees_verrouillees_, so the rail also works while a phase runs.
void PiloteReglages::ajuster_rapide(int pas) {
    const std::string cible = cible_rapide(phase_courante());
    const Bornes* b = bornes_de(BORNES_RAPIDE, cible);
    if (!b || !pas_sur_rail(c_.reglages, cible, pas, b->bas, b->haut)) return;
    refresh_durees();
    // Running, the phase keeps its length; the next one of its kind takes the new one.
    if (!en_marche()) remettre_et_montrer();
    // Comes after the possible reset, because the target is worked out again from the phase the
    // engine is now in.
    refresh_rapide();
    refresh_rythmes();
}

void PiloteReglages::refresh_rapide() {
    const std::string cible = cible_rapide(phase_courante());
    const Bornes* b = bornes_de(BORNES_RAPIDE, cible);
    if (!b) return;
    c_.win.accueil()->rapide()->refresh_rapide(std::string("Réglage rapide · ") + b->libelle,
                                               valeur_rail(c_.reglages.json(), cible));
}

// Stores any key, then acts at once for the four that have an immediate effect; the others are
// only stored. The setting must be written first, since basculer_bureau() leads to methods that
// read CLE_BUREAU back from the settings.
void PiloteReglages::on_switch(const std::string& cle, bool on) {
    c_.reglages.set(Cle<bool>{cle.c_str()}, on);
    if (cle == CLE_AWAKE.nom) {
        // Switched on while the engine is stopped, the option is stored but the call passes false.
        c_.alentours.set_awake(on && en_marche());
    } else if (cle == CLE_GLOW.nom) {
        // Only switching off acts here; switching on just stores the choice.
        if (!on) c_.alentours.stop_glow();
    } else if (cle == CLE_RACCOURCI_GLOBAL.nom) {
        if (integration_) integration_->raccourci_global(on);
    } else if (cle == CLE_BUREAU.nom) {
        // Whichever switch the user flipped, the other follows (the card's follows the setting).
        c_.win.accueil()->ligne_bureau()->interrupteur()->set(on);
        basculer_bureau(on);
    }
}

void PiloteReglages::toggle_option(const std::string& cle) {
    // A key missing from the settings reads as on, so its first toggle turns it off.
    const bool on = !cfg_bool(c_.reglages.json(), cle.c_str(), true);
    on_switch(cle, on);
    if (!integration_) return;
    if (cle == CLE_MENUBAR.nom) integration_->set_menubar(on);
    if (cle == CLE_DISCRET_BARRE.nom) integration_->appliquer_mode_discret();
}

void PiloteReglages::appliquer_rythme(std::size_t index) {
    // The prefix is needed: inside the class, the bare name finds this method and not the free
    // function. The same holds for the favourites, the export and the programme below. A refused
    // index leaves the running phase alone.
    if (!veltora::appliquer_rythme(c_.reglages, index)) return;
    refresh_durees();
    // Even while a series runs: the phase closes as not completed, the new one waits.
    remettre_et_montrer();
    refresh_rapide();
    refresh_rythmes();
}

void PiloteReglages::enregistrer_favori() {
    if (!veltora::enregistrer_favori(c_.reglages)) return;
    refresh_favoris();
    refresh_rythmes();
}

void PiloteReglages::oublier_favori(std::size_t index_favori) {
    if (!veltora::oublier_favori(c_.reglages, index_favori)) return;
    refresh_favoris();
    refresh_rythmes();
}

void PiloteReglages::renommer_favori(std::size_t index_favori, const std::string& texte) {
    // The list is not rebuilt: the field being typed in keeps the focus.
    if (veltora::renommer_favori(c_.reglages, index_favori, texte)) refresh_rythmes();
}

void PiloteReglages::refresh_rythmes() {
    const Json& cfg = c_.reglages.json();
    c_.win.accueil()->rythmes()->refresh_rythmes(
        tous_les_rythmes(cfg), rythme_courant(cfg),
        teintes_fenetre(theme(), phase_courante(), &cfg, c_.mouvement_reduit));
    // The rows may have changed in number, after a favourite is added or forgotten for instance,
    // so the window is fitted again.
    c_.win.chrome().ajuster_hauteur();
}

void PiloteReglages::refresh_favoris() {
    if (CarteFavoris* c = c_.win.reglages()->cartes_reglages().favoris)
        c->rafraichir(c_.reglages.json());
    c_.win.chrome().ajuster_hauteur();
}

void PiloteReglages::on_bureau_changed(const std::string& cle, const std::string& texte) {
    if (bureau_) bureau_->on_bureau_changed(cle, texte);
}

// Expects CLE_BUREAU to be stored already, as on_switch() does: the lock, the banner and the badge
// read the setting and not `on`.
void PiloteReglages::basculer_bureau(bool on) {
    if (bureau_) bureau_->changer_mode(on);
    montre_bureau(on);
    // Read after changer_mode(), so that the lock matches the engine as the change leaves it.
    lock_settings(en_marche());
    refresh_bandeau_bureau();
    peindre_badge_bureau();
}

// Callers follow this with lock_settings(): the durations drawn here still use the previous
// durees_verrouillees_, which that call brings up to date and draws again.
void PiloteReglages::montre_bureau(bool on) {
    if (CarteBureau* c = c_.win.reglages()->cartes_reglages().bureau) c->montre_bureau(on);
    refresh_durees();
    c_.win.chrome().ajuster_hauteur();
}

void PiloteReglages::refresh_bandeau_bureau() {
    // The stored setting decides, so the switch and banner are also right when the mode was
    // changed by something other than the switch.
    const bool on = c_.reglages.get(CLE_BUREAU);
    VueAccueil& a = *c_.win.accueil();
    a.refresh_bandeau_bureau(on);
    a.ligne_bureau()->interrupteur()->set(on);
    peindre_badge_bureau();
    c_.win.chrome().ajuster_hauteur();
}

void PiloteReglages::peindre_badge_bureau() {
    const bool on = c_.reglages.get(CLE_BUREAU);
    const Json& cfg = c_.reglages.json();
    const std::string teinte =
        on ? couleur_phase(theme(), "dej", &cfg) : palette_theme(theme()).muted;
    c_.win.accueil()->ligne_bureau()->peindre_badge_bureau(on, teinte);
}

// Needs brancher() to have run, because the office card is used without a test and preparer()
// builds nothing before that. The view is shown and its group chosen before the start field takes
// the focus.
void PiloteReglages::ouvrir_horaires_bureau() {
    c_.win.montrer_reglages();
    montrer_groupe("minuteur");
    if (QLineEdit* e = cartes_reglages().bureau->champ(CLE_BUREAU_DEBUT.nom)) e->setFocus();
}

std::string PiloteReglages::intention_texte() const {
    return c_.win.accueil()->intention()->intention_texte();
}

void PiloteReglages::refresh_stats() {
    if (CarteStats* c = c_.win.reglages()->cartes_reglages().stats) c->refresh_stats();
}

std::optional<IssueExport> PiloteReglages::sur_export() {
    return veltora::sur_export(&c_.win, c_.journal.historique(), c_.clock.now());
}

void PiloteReglages::basculer_programme() {
    // The change is tried on a copy: when it is refused, the stored settings have not moved.
    Json cfg = c_.reglages.json();
    if (!veltora::basculer_programme(cfg, c_.contenus.programmes, c_.clock.now())) return;
    // Both keys land before the single save of the second one.
    c_.reglages.poser(CLE_PROGRAMME_ID, lire(cfg, CLE_PROGRAMME_ID));
    c_.reglages.set(CLE_PROGRAMME_DEBUT, lire(cfg, CLE_PROGRAMME_DEBUT));
    refresh_programme();
}

void PiloteReglages::refresh_programme() {
    CarteDuProgramme* c = c_.win.reglages()->cartes_reglages().programme;
    if (!c) return;
    c->remplir(
        veltora::carte_programme(c_.reglages.json(), c_.contenus.programmes, c_.clock.now()));
}

// Asks the system for its voices at the first call and keeps the answer, so voices installed later
// are not seen by this object. The list opens with one blank entry ahead of the voices: two voices
// make three entries.
const std::vector<std::string>& PiloteReglages::liste_voix() {
    if (!liste_voix_) {
        liste_voix_.emplace(1, std::string());
        for (std::string& v : c_.services.voix_francaises())
            liste_voix_->push_back(std::move(v));
    }
    return *liste_voix_;
}

void PiloteReglages::voix_suivante() {
    const auto& liste = liste_voix();
    // A single entry is the blank one, so there is no voice to move on to.
    if (liste.size() <= 1) return;
    c_.reglages.set(CLE_VOIX, voix_apres(liste, c_.reglages.get(CLE_VOIX)));
    refresh_voix();
    essayer_voix();
}

void PiloteReglages::essayer_voix() {
    c_.services.essayer_voix(PHRASE_ESSAI_VOIX);
}

// Leaves out the blank entry when counting: three entries give 2. A list not yet asked for gives
// 0, and this method does not fetch it.
void PiloteReglages::refresh_voix() {
    CarteVoix* c = c_.win.reglages()->cartes_reglages().voix;
    if (!c) return;
    // The count is known once the list has been asked for (the card shows, or a click).
    c->refresh_voix(c_.reglages.get(CLE_VOIX), liste_voix_ ? liste_voix_->size() - 1 : 0);
}

void PiloteReglages::ouvrir_nuancier(const std::string& phase) {
    if (CarteCouleurs* c = cartes_reglages().couleurs) c->ouvrir_nuancier(phase);
}

void PiloteReglages::choisir_couleur_phase(const std::string& couleur) {
    CarteCouleurs* c = c_.win.reglages()->cartes_reglages().couleurs;
    // A colour is taken only while the card has a phase open in its picker; otherwise the choice
    // is dropped.
    if (!c || !c->nuancier_phase()) return;
    // Kept as a copy, since marking the colour and re-theming the window could change what the
    // card returns.
    const std::string phase = *c->nuancier_phase();
    c->marquer(couleur);
    // The listener saves and re-themes the whole window.
    c_.reglages.set(CLE_COULEURS_PHASES, couleurs_apres_choix(c_.reglages.get(CLE_COULEURS_PHASES),
                                                              theme(), phase, couleur));
}

} // namespace veltora
