// The application's side of the settings view, the rhythms, the office views and the intention.
#include "app/veltora.h"

#include "controls/rail_rapide.h"
#include "controls/switch.h"
#include "core/identite.h"
#include "core/rythmes.h"
#include "floating/pilote_flottant.h"
#include "themes/teintes.h"
#include "window/alentours.h"
#include "window/chrome.h"
#include "window/colonne_droite.h"
#include "window/fenetre_principale.h"
#include "window/integration_systeme.h"
#include "window/lien_demarrage.h"
#include "window/presentateur.h"
#include "window/reglages/carte_bureau.h"
#include "window/reglages/carte_durees.h"
#include "window/reglages/carte_favoris.h"
#include "window/vue_accueil.h"
#include "window/vue_reglages.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace veltora {

namespace {

// A reset after the durations changed, with the countdown in the title at once, as when the
// window shows.
void remettre_et_montrer(Veltora& v) {
    v.reset();
    if (v.win()->chrome().redessiner) v.win()->chrome().redessiner();
}

} // namespace

// Gathers the callbacks the cards use to reach the application into one ActionsCartes, then moves
// it into the view. The lambdas capture this, so this object must outlive the cards that hold
// them.
void Veltora::construire_cartes_reglages() {
    ActionsCartes a;
    a.ajuster_duree = [this](const std::string& cle, int pas) { ajuster_duree(cle, pas); };
    // Passes just the key's name, because on_switch compares names and builds its own typed key
    // from the text.
    a.basculer_option = [this](Cle<bool> cle, bool on) { on_switch(cle.nom, on); };
    a.lier_demarrage = [this](Switch* s) {
        new LienDemarrage(s,
                          std::make_unique<DemarrageAuto>(
                              QCoreApplication::applicationFilePath().toStdString(), env_.maison));
    };
    a.enregistrer_favori = [this] { enregistrer_favori(); };
    a.oublier_favori = [this](std::size_t i) { oublier_favori(i); };
    a.renommer_favori = [this](std::size_t i, const std::string& t) { renommer_favori(i, t); };
    a.basculer_bureau = [this](bool on) { on_switch(CLE_BUREAU.nom, on); };
    a.champ_bureau = [this](const std::string& cle, const std::string& texte) {
        on_bureau_changed(cle, texte);
    };
    a.resumer = [this] {
        return resume_journal(journal_.historique(), contenus_.pauses, env_.clock.now(), 1);
    };
    a.exporter = [this] { return sur_export(); };
    // The list is read once: without a programme, the tab holds the collection alone.
    if (!contenus_.programmes.empty()) a.basculer_programme = [this] { basculer_programme(); };
    a.voix_suivante = [this] { voix_suivante(); };
    a.essayer_voix = [this] { essayer_voix(); };
    a.avant_voix = [this] {
        liste_voix();
        refresh_voix();
    };
    a.choisir_couleur = [this](const std::string& c) { choisir_couleur_phase(c); };
    a.apres_nuancier = [this] { win_->chrome().ajuster_hauteur(); };
    a.ouvrir_lien = [this](const std::string& adresse) { ouvrir_lien(adresse); };
    a.courriel = COURRIEL_AIDE;
    a.site = SITE_ORNIVA;
    win_->reglages()->construire_cartes(env_.timers, env_.clock, reglages_, std::move(a));
}

// Builds the cards on demand before returning them. The refresh methods read win_->reglages()
// directly instead, so that a refresh never forces the settings view to be built.
const CartesReglages& Veltora::cartes_reglages() {
    preparer_reglages();
    return win_->reglages()->cartes_reglages();
}

// Wires the home view's controls to this object and applies the saved office mode. Both win_ and
// presentateur_ must exist by now. The settings cards are left for preparer_reglages.
void Veltora::construire_reglages() {
    VueAccueil& accueil = *win_->accueil();

    // The right column.
    accueil.rythmes()->appliquer = [this](std::size_t i) { appliquer_rythme(i); };
    accueil.rapide()->rail()->ajuster = [this](int pas) { ajuster_rapide(pas); };
    accueil.ligne_bureau()->interrupteur()->command = [this](bool on) {
        on_switch(CLE_BUREAU.nom, on);
    };
    accueil.bandeau()->sur_modifier = [this] { ouvrir_horaires_bureau(); };
    accueil.bandeau()->sur_revenir = [this] { quitter_mode_bureau(); };
    accueil.apres_theme = [this](const TeintesFenetre&) {
        refresh_rythmes();
        refresh_rapide();
        refresh_bandeau_bureau();
    };

    presentateur_->sur_verrou = [this](bool verrou) { lock_settings(verrou); };
    accueil.ligne_bureau()->interrupteur()->set(reglages_.get(CLE_BUREAU));
    montre_bureau(reglages_.get(CLE_BUREAU));
    // Not locked by a session, but lock_settings also reads the office setting: if office mode was
    // saved on, durees_verrouillees_ starts true even with false passed here.
    lock_settings(false);
    // The settings view is built the first time it is asked for.
    win_->avant_reglages = [this] { preparer_reglages(); };
}

// Runs its body once. Until both the window and the engine exist it returns without raising the
// flag, so a later call can still build the cards.
void Veltora::preparer_reglages() {
    if (reglages_prets_ || !win_ || !moteur_) return;
    // Raised before the building starts, so a call that comes back here meanwhile returns at once
    // instead of building the cards twice.
    reglages_prets_ = true;
    construire_cartes_reglages();
    flottant_->construire_carte(*win_->reglages());
    // The new cards as the rest of the window is now.
    refresh_favoris();
    montre_bureau(reglages_.get(CLE_BUREAU));
    // verrou_ holds the last lock asked for, even one set while there were no cards. Replaying it
    // brings the new cards in line with a session already under way.
    lock_settings(verrou_);
    apply_theme();
    refresh_stats();
    refresh_programme();
}

// The cards are built first, so the group asked for has something to show.
void Veltora::montrer_groupe(const std::string& cle) {
    preparer_reglages();
    win_->reglages()->montrer_groupe(cle);
}

// The card pointer is null until the cards are built. Skipping is harmless then, since
// preparer_reglages refreshes the durations afterwards.
void Veltora::refresh_durees() {
    if (CarteDurees* c = win_->reglages()->cartes_reglages().durees)
        c->rafraichir(reglages_.json(), durees_verrouillees_);
}

// Keeps two locks apart. The office fields follow verrou alone, while the durations are also
// locked by office mode: with office mode on and verrou false, the durations stay locked and the
// office hours can be edited.
void Veltora::lock_settings(bool verrou) {
    verrou_ = verrou;
    durees_verrouillees_ = verrou || reglages_.get(CLE_BUREAU);
    refresh_durees();
    if (CarteBureau* c = win_->reglages()->cartes_reglages().bureau) c->set_saisie(!verrou);
}

// Ignores the step when the durations are locked, when the key has no bounds, or when pas_sur_rail
// reports false. Nothing is reset or redrawn in those cases.
void Veltora::ajuster_duree(const std::string& cle, int pas) {
    if (durees_verrouillees_) return;
    const Bornes* b = bornes_de(BORNES_DUREE, cle);
    if (!b || !pas_sur_rail(reglages_, cle, pas, b->bas, b->haut)) return;
    // Stopped, the new length shows at once (a paused phase is abandoned).
    if (moteur_ && !moteur_->etat().running) remettre_et_montrer(*this);
    refresh_durees();
    refresh_rapide();
    refresh_rythmes();
}

// Stores the setting first, then applies its immediate effect. The order matters for office mode,
// because basculer_bureau leads to methods that read the setting back rather than take it as a
// parameter.
void Veltora::on_switch(const std::string& cle, bool on) {
    reglages_.set(Cle<bool>{cle.c_str()}, on);
    const EtatMoteur e = etat();
    if (cle == CLE_AWAKE.nom) {
        // Takes effect at once only while the timer runs. Switched on when stopped, the setting is
        // stored but set_awake receives false.
        alentours_->set_awake(on && e.running);
    } else if (cle == CLE_GLOW.nom) {
        if (!on) alentours_->stop_glow();
    } else if (cle == CLE_RACCOURCI_GLOBAL.nom) {
        integration_->raccourci_global(on);
    } else if (cle == CLE_BUREAU.nom) {
        // Whichever switch the user flipped, the other follows (the card's follows the setting).
        win_->accueil()->ligne_bureau()->interrupteur()->set(on);
        basculer_bureau(on);
    }
}

void Veltora::toggle_option(const std::string& cle) {
    // A key missing from the settings counts as true, so the first toggle of an absent option
    // turns it off.
    const bool on = !cfg_bool(reglages_.json(), cle.c_str(), true);
    on_switch(cle, on);
    // on_switch has no branch for these two keys, so the system integration is told here, once the
    // new value is stored.
    if (cle == CLE_MENUBAR.nom) integration_->set_menubar(on);
    if (cle == CLE_DISCRET_BARRE.nom) integration_->appliquer_mode_discret();
}

void Veltora::appliquer_rythme(std::size_t index) {
    // The qualified name reaches the free function, which the member of the same name would
    // otherwise hide. When it returns false, the running phase is left alone.
    if (!veltora::appliquer_rythme(reglages_, index)) return;
    refresh_durees();
    // Even while a series runs: the phase closes as not completed, the new one waits.
    remettre_et_montrer(*this);
    refresh_rapide();
    refresh_rythmes();
}

// Both the favourites card and the home view's rhythms show the favourites, so a successful save
// refreshes the two.
void Veltora::enregistrer_favori() {
    if (!veltora::enregistrer_favori(reglages_)) return;
    refresh_favoris();
    refresh_rythmes();
}

void Veltora::oublier_favori(std::size_t index_favori) {
    if (!veltora::oublier_favori(reglages_, index_favori)) return;
    refresh_favoris();
    refresh_rythmes();
}

void Veltora::renommer_favori(std::size_t index_favori, const std::string& texte) {
    // The list is not rebuilt: the field being typed in keeps the focus.
    if (veltora::renommer_favori(reglages_, index_favori, texte)) refresh_rythmes();
}

void Veltora::refresh_rythmes() {
    if (!win_) return;
    const Json& cfg = reglages_.json();
    // Before the engine exists, the colours are those of the work phase.
    const std::string phase = moteur_ ? id_phase(moteur_->etat().phase) : "work";
    win_->accueil()->rythmes()->refresh_rythmes(
        tous_les_rythmes(cfg), rythme_courant(cfg),
        teintes_fenetre(theme_name(), phase, &cfg, reduce_motion_));
    win_->chrome().ajuster_hauteur();
}

void Veltora::refresh_favoris() {
    if (CarteFavoris* c = win_->reglages()->cartes_reglages().favoris)
        c->rafraichir(reglages_.json());
    win_->chrome().ajuster_hauteur();
}

// The rail acts on the length that cible_rapide picks for the current phase, within BORNES_RAPIDE
// rather than the BORNES_DUREE used by the settings card.
void Veltora::ajuster_rapide(int pas) {
    const std::string cible = cible_rapide(moteur_ ? id_phase(moteur_->etat().phase) : "work");
    const Bornes* b = bornes_de(BORNES_RAPIDE, cible);
    if (!b || !pas_sur_rail(reglages_, cible, pas, b->bas, b->haut)) return;
    refresh_durees();
    // Running, the phase keeps its length; the next one of its kind takes the new one.
    if (!etat().running) remettre_et_montrer(*this);
    refresh_rapide();
    refresh_rythmes();
}

void Veltora::refresh_rapide() {
    if (!win_) return;
    // Same choice of target as in ajuster_rapide, so the label and value shown belong to the
    // length the rail would change.
    const std::string cible = cible_rapide(moteur_ ? id_phase(moteur_->etat().phase) : "work");
    const Bornes* b = bornes_de(BORNES_RAPIDE, cible);
    win_->accueil()->rapide()->refresh_rapide(std::string("Réglage rapide · ") + b->libelle,
                                              valeur_rail(reglages_.json(), cible));
}

// The setting must already be stored, as on_switch does, because lock_settings and the two
// refreshes read it. The running state is read after changer_mode, so the lock matches whatever
// state the change left.
void Veltora::basculer_bureau(bool on) {
    bureau_->changer_mode(on);
    montre_bureau(on);
    lock_settings(etat().running);
    refresh_bandeau_bureau();
    peindre_badge_bureau();
}

// Redraws the durations with the lock as last computed and does not recompute it. Callers that
// change the mode therefore call lock_settings afterwards.
void Veltora::montre_bureau(bool on) {
    if (CarteBureau* c = win_->reglages()->cartes_reglages().bureau) c->montre_bureau(on);
    refresh_durees();
    if (win_) win_->chrome().ajuster_hauteur();
}

void Veltora::refresh_bandeau_bureau() {
    if (!win_) return;
    const bool on = reglages_.get(CLE_BUREAU);
    VueAccueil& a = *win_->accueil();
    a.refresh_bandeau_bureau(on);
    a.ligne_bureau()->interrupteur()->set(on);
    peindre_badge_bureau();
    win_->chrome().ajuster_hauteur();
}

// With office mode on, the badge takes the colour of the "dej" phase, which may depend on the
// settings; off, it takes the theme's muted colour.
void Veltora::peindre_badge_bureau() {
    if (!win_) return;
    const bool on = reglages_.get(CLE_BUREAU);
    const Json& cfg = reglages_.json();
    const std::string teinte =
        on ? couleur_phase(theme_name(), "dej", &cfg) : palette_theme(theme_name()).muted;
    win_->accueil()->ligne_bureau()->peindre_badge_bureau(on, teinte);
}

// montrer_groupe comes before the card is used because it makes sure the cards are built. If the
// card has no such field, the view still opens and the focus is not moved.
void Veltora::ouvrir_horaires_bureau() {
    win_->montrer_reglages();
    montrer_groupe("minuteur");
    if (QLineEdit* e = cartes_reglages().bureau->champ(CLE_BUREAU_DEBUT.nom)) e->setFocus();
}

// Gives an empty text when there is no window, which a caller cannot tell from an intention left
// blank.
std::string Veltora::intention_texte() const {
    return win_ ? win_->accueil()->intention()->intention_texte() : std::string();
}

} // namespace veltora
