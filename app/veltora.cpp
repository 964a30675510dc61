#include "app/veltora.h"

#include "app/demarrage.h"

#include "breaks/etat_pause.h"
#include "breaks/programme.h"
#include "controls/polices.h"
#include "controls/switch.h"
#include "core/alertes.h"
#include "core/commandes.h"
#include "core/identite.h"
#include "core/ressources.h"
#include "floating/carte_flottant.h"
#include "floating/overlay.h"
#include "floating/poignee.h"
#include "platform/shared/dock.h"
#include "platform/shared/fenetre_native.h"
#include "platform/shared/instance.h"
#include "platform/shared/mouvement.h"
#include "platform/shared/telecommande.h"
#include "themes/teintes.h"
#include "tracking/statistiques.h"
#include "window/boutons_minuteur.h"
#include "window/carte_bienvenue.h"
#include "window/carte_couleurs.h"
#include "window/carte_programme.h"
#include "window/carte_raccourcis.h"
#include "window/carte_stats.h"
#include "window/carte_voix.h"
#include "window/chrome.h"
#include "window/elements.h"
#include "window/entete.h"
#include "window/fenetre_principale.h"
#include "window/halo.h"
#include "window/panneau_pause.h"
#include "window/presentateur.h"
#include "window/regles_fenetre.h"
#include "window/vue_accueil.h"
#include "window/vue_reglages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace veltora {

namespace {
// The system's ordinary text size on a desktop at 96 dpi, in the text typeface.
constexpr double TAILLE_TEXTE_DEFAUT = 13;
} // namespace

Veltora::Veltora(const Environnement& env)
    : env_(env), store_(env.maison), journal_(env.clock, env.maison) {
    // Settings first: everything else reads them. Every later change is saved at once.
    reglages_.remplacer(store_.load_config());
    reglages_.ecouter([this](const std::string& cle) { reglage_change(cle); });

    // The program's own files: build tree, installed tree or bundle.
    ressources_ = dossier_ressources(env_.dossier_programme);
    charger_polices(ressources_);
    // Every widget starts in the text typeface: a field made before its own font is set would
    // otherwise lay out once in the system's, and keep that face loaded for the session.
    QApplication::setFont(police(FAMILLES_TEXTE(), TAILLE_TEXTE_DEFAUT));
    // The windows draw their own colours. A palette alike in and out of focus spares every window
    // a whole repaint each time the user goes to another application and comes back.
    QPalette palette = QApplication::palette();
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const auto role = QPalette::ColorRole(r);
        if (role != QPalette::NoRole)
            palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    }
    QApplication::setPalette(palette);

    // Services of the system, and the glow.
    reduce_motion_ = reduire_animations(env_.processes);
    services_ = creer_services(env_.processes, env_.natifs, reglages_.json(), ressources_);
    glow_ = std::make_unique<ScreenGlow>(reglages_.json(), env_.timers, env_.clock, reduce_motion_,
                                         env_.capacites);

    // The content lists, read once; a missing or broken file is an empty list.
    contenus_ = charger_catalogue(ressources_);

    construire_fenetre();
    construire_reglages();

    // The engine and office mode, as they are before the first reset.
    RolesMoteur roles{*presentateur_, *this, *this, *this};
    moteur_ = std::make_unique<Moteur>(reglages_, env_.clock, env_.timers, roles);
    bureau_ = std::make_unique<JourneeBureau>(reglages_, env_.clock, *moteur_, roles);
    moteur_->set_bureau(bureau_.get());
    construire_panneau();
    // Driven from outside: a second launch's commands, the session bus, the state for scripts.
    telecommande_ = std::make_unique<Telecommande>(
        env_.maison,
        Telecommande::Actions{[this] { show_main(); }, [this] { toggle(); }, [this] { skip(); },
                              [this] { reset(); }},
        env_.timers, [this] { return etat_exterieur(moteur_->etat(), env_.clock.now()); });
    presentateur_->sur_etat = [this] { telecommande_->changement(); };

    // A stopped first work phase, or the office plan's block.
    moteur_->reset();
    apply_theme();
    refresh_programme();
    construire_flottant();
    construire_barre();

    // The journal once the window has shown itself (or a second after start, whatever the
    // window does): years of entries take longer to read than the window to appear.
    apres_premiere_image(win_.get(), [this] { charger_journal(); });
    env_.timers.arm(DELAI_JOURNAL_MS, [this] { charger_journal(); });
    win_->chrome().show_main();
    win_->chrome().armer_demarrage();
    bienvenue_->montrer_accueil();
    brancher_dock([this] { show_main(); });
    surveiller_maison();
    armer_veille();
}

Veltora::~Veltora() = default;

void Veltora::charger_journal() {
    if (journal_lu_) return;
    journal_lu_ = true;
    journal_.load_historique();
    refresh_stats();
}

void Veltora::construire_fenetre() {
    win_ = std::make_unique<FenetrePrincipale>(env_.timers, env_.clock, palette_theme(theme_name()),
                                               fenetre_epuree(env_.capacites, reglages_.json()));
    presentateur_ = std::make_unique<Presentateur>(*win_, reglages_, reduce_motion_);
    set_window_icon(win_.get(), env_.capacites, ressources_);
    win_->sur_fermeture = [this] { on_close(); };

    Entete& e = *win_->entete();
    e.sur_reduire = [this] { on_close(); };
    e.sur_quitter = [this] { quit_app(); };
    BoutonsMinuteur& b = *win_->accueil()->boutons();
    b.sur_reset = [this] { reset(); };
    b.sur_toggle = [this] { toggle(); };
    b.sur_skip = [this] { skip(); };

    ChromeFenetre& c = win_->chrome();
    c.on_shown = [this] { on_shown(); };
    c.redessiner = [this] { moteur_->redessiner(); };

    lier_raccourcis();
}

QWidget* Veltora::fenetre() const {
    return win_.get();
}

void Veltora::reglage_change(const std::string& cle) {
    save_config();
    // A switch follows its setting whatever changed it (a key, another card).
    if (auto it = switches_.find(cle); it != switches_.end() && it->second)
        it->second->set(cfg_bool(reglages_.json(), cle.c_str(), cle != CLE_BUREAU.nom));
    if (cle == CLE_DARK.nom || cle == CLE_COULEURS_PHASES.nom) apply_theme();
    reglage_flottant(cle);
}

void Veltora::apply_theme() {
    if (!presentateur_ || !moteur_) return;
    presentateur_->recolorer(moteur_->etat().phase);
    if (!panneau_) return;
    TeintesFenetre t = teintes_fenetre(theme_name(), id_phase(moteur_->etat().phase),
                                       &reglages_.json(), reduce_motion_);
    panneau_->apply_theme(t);
    bienvenue_->apply_theme(t);
    maj_entete();
}

void Veltora::toggle_theme() {
    reglages_.set(CLE_DARK, theme_name() != "dark");
}

void Veltora::basculer_reglages() {
    if (win_) win_->basculer_reglages();
}

void Veltora::cacher_reglages() {
    if (win_) win_->cacher_reglages();
}

void Veltora::on_shown() {
    moteur_->redessiner();
}

void Veltora::save_config() {
    store_.save_config(reglages_.json(), env_.clock.now());
}

std::optional<IssueExport> Veltora::sur_export() {
    charger_journal();
    return veltora::sur_export(fenetre(), journal_.historique(), env_.clock.now());
}

void Veltora::notify(const std::string& message, const std::string& titre) {
    services_->notify(message, titre);
}
void Veltora::speak(const std::string& texte) {
    services_->speak(texte);
}
void Veltora::play_sound(Phase phase_finie) {
    services_->play_sound(id_phase(phase_finie));
}
void Veltora::set_awake(bool on) {
    services_->set_awake(on);
}
void Veltora::stop_glow() {
    glow_->stop();
}

void Veltora::raise_window() {
    if (win_) win_->chrome().raise_window();
}

void Veltora::alert(Phase phase_finie, bool rattrapage) {
    EtatMoteur e = moteur_->etat();
    TextesAlerte t = textes_alerte(e.finished, moteur_->bureau_actif(), id_phase(phase_finie),
                                   id_phase(e.phase), rattrapage);
    play_sound(phase_finie);
    env_.timers.arm(DELAI_PAROLE_MS, [this, parole = t.parole] { speak(parole); });
    notify(t.notification);
    glow_->start(couleur_alerte());
    raise_window();
}

std::string Veltora::couleur_alerte() const {
    EtatMoteur e = moteur_->etat();
    if (e.finished) return palette_theme(theme_name()).muted;
    return couleur_phase(theme_name(), id_phase(e.phase), &reglages_.json());
}

void Veltora::mesurer_absence() {
    veltora::mesurer_absence(moteur_->etat().running, reglages_.get(CLE_ABSENCES), env_.clock.now(),
                             journal_.absence_sonde, journal_.absence_cumul,
                             [this] { return services_->secondes_inactivite(); });
}

void Veltora::veille_signal() {
    veille_id_ = 0;
    mesurer_absence();
    bureau_->suivre_plan_a_larret();
    verifier_signal();
    armer_veille();
}

void Veltora::verifier_signal() {
    if (telecommande_) telecommande_->relever();
}

void Veltora::surveiller_maison() {
    // A second launch drops its signal file in the home folder: the folder's change notice says
    // so at once, with nothing to wake for in between.
    surveillance_ = std::make_unique<VeilleFichier>(env_.maison, SIGNAL_NOM, [this] {
        verifier_signal();
        // A watch that ended hands over to the one-second check.
        armer_veille();
    });
}

bool Veltora::veille_utile() const {
    const EtatMoteur e = moteur_->etat();
    // While a phase runs, the tick does the watch's work.
    if (e.running) return false;
    if (!surveillance_ || !surveillance_->active()) return true;
    // The office day's block moves on by itself while the timer stands still.
    return !e.finished && bureau_->bureau_actif() && !bureau_->suspendu();
}

void Veltora::armer_veille() {
    if (quitte_ || veille_id_ || !veille_utile()) return;
    veille_id_ = env_.timers.arm(1000, [this] { veille_signal(); });
}

void Veltora::apres_affichage() {
    if (moteur_->etat().running) {
        mesurer_absence();
        if (!surveillance_ || !surveillance_->active()) verifier_signal();
    }
    armer_veille();
}

void Veltora::show_main() {
    if (win_) win_->chrome().show_main();
}

void Veltora::on_close() {
    // Without a floating timer, closing the window quits; with one, it folds onto it.
    if (!overlay_) {
        quit_app();
        return;
    }
    remember_overlay_pos();
    save_config();
    if (win_) win_->hide();
}

void Veltora::quit_app() {
    if (quitte_) return;
    quitte_ = true;
    if (moteur_->etat().running) log_phase(false, false);
    glow_->stop();
    remember_overlay_pos();
    save_config();
    set_awake(false);
    moteur_->cancel_tick();
    stop_poll();
    fermer_barre();
    if (veille_id_) env_.timers.cancel(veille_id_);
    if (win_) win_->hide();
    QCoreApplication::quit();
}

void Veltora::quit_sans_ecran() {
    if (quitte_) return;
    quitte_ = true;
    if (moteur_->etat().running) log_phase(false, false);
    save_config();
}

void Veltora::bilan_du_jour() {
    charger_journal();
    // The summary marks the day in a copy of the settings, and its save stores that mark.
    Json cfg = reglages_.json();
    SortiesBilan sorties;
    sorties.sauver_config = [this, &cfg] {
        reglages_.set(CLE_BILAN_DIT, lire(cfg, CLE_BILAN_DIT));
    };
    sorties.notifier = [this](const std::string& t, const std::string& x) { notify(x, t); };
    sorties.dire = [this](const std::string& x) { speak(x); };
    annoncer_bilan(cfg, journal_.historique(), env_.clock.now(), sorties);
}

void Veltora::note_phase(Phase phase, double prevue) {
    journal_.note_phase(id_phase(phase), prevue);
    maj_panneau_pause();
}

void Veltora::log_phase(bool terminee, bool sautee) {
    charger_journal(); // never a record written over a journal not read yet
    if (journal_.log_phase(terminee, sautee, contexte_entree())) rafraichir_stats();
}

ContexteEntree Veltora::contexte_entree() const {
    ContexteEntree c;
    c.mode_bureau = moteur_->bureau_actif();
    c.intention = intention_texte();
    if (etat_pause_) etat_pause_->remplir(c);
    return c;
}

// The guided break and the welcome card, both in the home view: the card above the columns,
// the panel at the end, where it takes the columns' place during a break.
void Veltora::construire_panneau() {
    VueAccueil* accueil = win_->accueil();
    auto* vue = static_cast<QVBoxLayout*>(accueil->layout());
    const Palette theme = palette_theme(theme_name());
    ChromeFenetre& chrome = win_->chrome();

    bienvenue_ = new CarteBienvenue(accueil, reglages_, theme);
    bienvenue_->ajuster_hauteur = [&chrome] { chrome.ajuster_hauteur(); };
    vue->insertWidget(0, bienvenue_);

    AccesJournal acces{journal_.historique(), journal_.entree_pause,
                       [this] { return journal_.sauver(); }};
    etat_pause_ = std::make_unique<EtatPause>(reglages_.json(), contenus_, *moteur_,
                                              static_cast<JournalMoteur&>(*this), std::move(acces),
                                              env_.clock, env_.hasard);
    panneau_ = new PanneauPause(accueil, *etat_pause_, ressources_, theme);
    vue->insertWidget(vue->count() - 1, panneau_); // before the closing stretch
    panneau_->ajuster_hauteur = [&chrome] { chrome.ajuster_hauteur(); };
    panneau_->forcer_repeinture = [&chrome] { chrome.forcer_repeinture(); };
    panneau_->show_main = [this] { show_main(); };
    panneau_->maj_entete = [this] { maj_entete(); };
    panneau_->masquer_reglages = [this] { refresh_bandeau_bureau(); };
    panneau_->plus_tard = [this](std::function<void()> f) { env_.timers.arm(60, std::move(f)); };
    panneau_->hauteur_ecran = [this]() -> std::optional<int> {
        QScreen* s = win_->screen() ? win_->screen() : QGuiApplication::primaryScreen();
        if (!s) return std::nullopt;
        return int(s->geometry().height() * s->devicePixelRatio());
    };
    etat_pause_->set_vue(panneau_);
}

void Veltora::maj_panneau_pause() {
    if (!etat_pause_) return;
    // A running break chooses its exercise from what the journal says helped.
    if (moteur_->etat().running && est_pause(moteur_->etat().phase)) charger_journal();
    // A phase start: the panel and the welcome card take the new phase's colours with the rest
    // of the window.
    const TeintesFenetre t = teintes_fenetre(theme_name(), id_phase(moteur_->etat().phase),
                                             &reglages_.json(), reduce_motion_);
    panneau_->apply_theme(t);
    if (bienvenue_) bienvenue_->apply_theme(t);
    etat_pause_->maj_panneau_pause();
}

bool Veltora::panneau_visible() const {
    return panneau_ && panneau_->panneau_visible();
}

void Veltora::entete_panneau() {
    if (win_ && win_->chrome().fenetre_visible()) maj_entete();
}

void Veltora::bouton_passer_panneau() {
    if (panneau_) panneau_->maj_bouton_passer();
}

void Veltora::maj_entete() {
    if (!win_ || !moteur_) return;
    Entete& e = *win_->entete();
    QString titre = QString::fromUtf8(APP_NAME);
    std::optional<std::string> point;
    if (panneau_visible()) {
        EtatMoteur etat = moteur_->etat();
        std::string lib = libelle_phase(etat.phase);
        if (lib.empty()) lib = "Pause";
        titre = QString::fromStdString(lib + " · " + etat.clock_text);
        point = couleur_phase(theme_name(), id_phase(etat.phase), &reglages_.json());
    }
    if (e.titre()->text() != titre) e.titre()->setText(titre);
    if (e.point()->couleur() != point) e.set_point(point);
}

} // namespace veltora

// The settings cards and the window keys.

namespace veltora {

void Veltora::construire_cartes() {
    VueReglages& v = *win_->reglages();
    const Palette& theme = palette_theme(theme_name());
    auto site = [this] { ouvrir_lien(SITE_ORNIVA); };

    cartes_.stats = new CarteStats(
        nullptr, theme, env_.timers,
        [this] {
            charger_journal();
            return resume_journal(journal_.historique(), contenus_.pauses, env_.clock.now(), 1);
        },
        [this] { return sur_export(); });
    v.placer_carte("stats", cartes_.stats);

    cartes_.collection = new CarteCollection(nullptr, theme, site);
    v.placer_carte("collection", cartes_.collection);
    // The list is read once: without a programme, the tab holds the collection alone.
    if (!contenus_.programmes.empty()) {
        cartes_.programme = new CarteDuProgramme(
            nullptr, theme, [this] { basculer_programme(); }, site);
        v.placer_carte("programme", cartes_.programme);
    }

    cartes_.voix = new CarteVoix(
        nullptr, theme, [this] { voix_suivante(); }, [this] { essayer_voix(); });
    v.placer_carte("voix", cartes_.voix);
    cartes_.voix->avant_affichage = [this] {
        liste_voix();
        refresh_voix();
    };

    cartes_.couleurs = new CarteCouleurs(
        nullptr, theme, [this](const std::string& c) { choisir_couleur_phase(c); },
        [this] { win_->chrome().ajuster_hauteur(); });
    v.placer_carte("couleurs", cartes_.couleurs);

    cartes_.raccourcis = new CarteRaccourcis(nullptr, theme);
    v.placer_carte("raccourcis", cartes_.raccourcis);
    cartes_.aide = new CarteAide(nullptr, theme, COURRIEL_AIDE, SITE_ORNIVA,
                                 [this](const std::string& a) { ouvrir_lien(a); });
    v.placer_carte("aide", cartes_.aide);

    win_->apres_theme = [this](const TeintesFenetre& t) { theme_cartes(t); };
}

void Veltora::lier_raccourcis() {
    const std::map<std::string, void (Veltora::*)()> operations = {
        {"toggle", &Veltora::toggle},
        {"reset", &Veltora::reset},
        {"skip", &Veltora::skip},
        {"ramener_minuteur", &Veltora::ramener_minuteur},
        {"toggle_theme", &Veltora::toggle_theme},
        {"basculer_overlay", &Veltora::basculer_overlay},
        {"basculer_reglages", &Veltora::basculer_reglages},
        {"cacher_reglages", &Veltora::cacher_reglages},
    };
    for (const Raccourci& r : RACCOURCIS()) {
        auto it = operations.find(r.operation);
        if (it == operations.end()) continue;
        win_->lier_touche(r.touche, [this, op = it->second] { (this->*op)(); });
    }
}

void Veltora::theme_cartes(const TeintesFenetre& t) {
    if (cartes_.stats) cartes_.stats->apply_theme(t);
    if (cartes_.collection) cartes_.collection->apply_theme(t, theme_name());
    if (cartes_.programme) cartes_.programme->apply_theme(t);
    if (cartes_.voix) {
        cartes_.voix->apply_theme(t);
        refresh_voix();
    }
    if (cartes_.couleurs) cartes_.couleurs->refresh_code_couleur(t);
    if (cartes_.raccourcis) cartes_.raccourcis->apply_theme(t);
    if (cartes_.aide) cartes_.aide->apply_theme(t);
}

void Veltora::refresh_stats() {
    if (cartes_.stats) cartes_.stats->refresh_stats();
}

void Veltora::basculer_programme() {
    Json cfg = reglages_.json();
    if (!veltora::basculer_programme(cfg, contenus_.programmes, env_.clock.now())) return;
    // Both keys land before the single save of the second one.
    reglages_.remplacer(cfg);
    reglages_.set(CLE_PROGRAMME_DEBUT, lire(cfg, CLE_PROGRAMME_DEBUT));
    refresh_programme();
}

void Veltora::refresh_programme() {
    if (!cartes_.programme) return;
    cartes_.programme->remplir(
        veltora::carte_programme(reglages_.json(), contenus_.programmes, env_.clock.now()));
}

const std::vector<std::string>& Veltora::liste_voix() {
    if (!liste_voix_) {
        liste_voix_.emplace(1, std::string());
        for (std::string& v : services_->voix_francaises())
            liste_voix_->push_back(std::move(v));
    }
    return *liste_voix_;
}

void Veltora::voix_suivante() {
    const auto& liste = liste_voix();
    if (liste.size() <= 1) return;
    reglages_.set(CLE_VOIX, voix_apres(liste, reglages_.get(CLE_VOIX)));
    refresh_voix();
    essayer_voix();
}

void Veltora::essayer_voix() {
    // Heard even with the announcements off: the switch is lifted for this one sentence only,
    // and neither the lift nor its undoing is saved.
    Json avant = reglages_.json();
    Json essai = avant;
    ecrire(essai, CLE_VOICE, true);
    reglages_.remplacer(std::move(essai));
    speak(PHRASE_ESSAI_VOIX);
    reglages_.remplacer(std::move(avant));
}

void Veltora::refresh_voix() {
    if (!cartes_.voix) return;
    // The count is known once the list has been asked for (the card shows, or a click).
    cartes_.voix->refresh_voix(reglages_.get(CLE_VOIX), liste_voix_ ? liste_voix_->size() - 1 : 0);
}

void Veltora::refresh_code_couleur() {
    if (cartes_.couleurs && moteur_)
        cartes_.couleurs->refresh_code_couleur(teintes_fenetre(
            theme_name(), id_phase(moteur_->etat().phase), &reglages_.json(), reduce_motion_));
}

void Veltora::ouvrir_nuancier(const std::string& phase) {
    preparer_reglages();
    if (cartes_.couleurs) cartes_.couleurs->ouvrir_nuancier(phase);
}

void Veltora::choisir_couleur_phase(const std::string& couleur) {
    if (!cartes_.couleurs || !cartes_.couleurs->nuancier_phase()) return;
    const std::string phase = *cartes_.couleurs->nuancier_phase();
    cartes_.couleurs->marquer(couleur);
    // The listener saves and re-themes the whole window.
    reglages_.set(CLE_COULEURS_PHASES, couleurs_apres_choix(reglages_.get(CLE_COULEURS_PHASES),
                                                            theme_name(), phase, couleur));
}

void Veltora::ouvrir_lien(const std::string& adresse) {
    services_->ouvrir_lien(adresse);
}

// The floating timer ------------------------------------------------------------------------

void Veltora::construire_flottant() {
    presentateur_->sur_flottant = [this] {
        refresh_overlay();
        apres_affichage();
    };
    if (reglages_.get(CLE_OVERLAY)) set_overlay(true);
}

void Veltora::construire_carte_flottant() {
    CarteFlottant::Actions actions;
    actions.ramener = [this] { ramener_minuteur(); };
    actions.basculer_theme = [this] { toggle_theme(); };
    actions.accent = [this] {
        return couleur_phase(theme_name(), id_phase(moteur_->etat().phase), &reglages_.json());
    };
    carte_flottant_ =
        new CarteFlottant(nullptr, reglages_, std::move(actions), palette_theme(theme_name()));
    win_->reglages()->placer_carte("flottant", carte_flottant_);
}

void Veltora::reglage_flottant(const std::string& cle) {
    if (cle == CLE_OVERLAY.nom) {
        set_overlay(reglages_.get(CLE_OVERLAY));
        return;
    }
    if (carte_flottant_ && (cle == CLE_DARK.nom || cle == CLE_COULEURS_PHASES.nom))
        carte_flottant_->apply_theme(palette_theme(theme_name()));
    if (!overlay_) return;
    if (cle == CLE_DARK.nom || cle == CLE_COULEURS_PHASES.nom) overlay_->apply_theme();
    if (cle == CLE_OVERLAY_TAILLE.nom || cle == CLE_OVERLAY_ALPHA.nom ||
        cle == CLE_OVERLAY_FORME.nom || cle == CLE_OVERLAY_POLICE.nom ||
        cle == CLE_OVERLAY_COULEUR.nom) {
        overlay_->appliquer_reglages();
        if (strip_) strip_->se_placer();
        remember_overlay_pos();
    }
}

void Veltora::set_overlay(bool on) {
    if (on && !overlay_) {
        Overlay::Liens liens;
        liens.etat = [this] { return moteur_->etat(); };
        liens.theme_name = [this] { return theme_name(); };
        liens.toggle = [this] { toggle(); };
        liens.show_main = [this] { show_main(); };
        liens.stop_glow = [this] { stop_glow(); };
        liens.deplacement_fini = [this] {
            remember_overlay_pos();
            save_config();
        };
        // Where a see-through window lets the pointer through, a handle window and a pointer
        // poll stand in for the timer's own events.
        const bool poignee = !env_.capacites.clics_fenetre_transparente;
        overlay_ = std::make_unique<Overlay>(reglages_, std::move(liens), !poignee);
        if (poignee) {
            strip_ = std::make_unique<ControlStrip>(*overlay_, reduce_motion_);
            overlay_->sur_deplacement = [this](QPoint p) { strip_->se_placer(p); };
        }
        refresh_overlay(true);
        if (strip_) poll_pointer();
    } else if (!on && overlay_) {
        remember_overlay_pos();
        stop_poll();
        strip_.reset();
        overlay_.reset();
    }
}

void Veltora::basculer_overlay() {
    reglages_.set(CLE_OVERLAY, !reglages_.get(CLE_OVERLAY));
}

void Veltora::remember_overlay_pos() {
    if (!overlay_) return;
    // In memory only: the callers save when they need to.
    Json cfg = reglages_.json();
    ecrire(cfg, CLE_OVERLAY_POS, texte_position(overlay_->x(), overlay_->y()));
    reglages_.remplacer(std::move(cfg));
}

void Veltora::refresh_overlay(bool force) {
    if (!overlay_) return;
    if (force)
        overlay_->apply_theme();
    else
        overlay_->on_tick();
}

void Veltora::ramener_minuteur() {
    if (!overlay_) return;
    QPoint pointeur = QCursor::pos();
    QScreen* principal = QGuiApplication::primaryScreen();
    QSize defaut = principal ? principal->geometry().size() : QSize(1440, 900);
    BornesEcran e =
        ecran_sous_le_pointeur(pointeur.x(), pointeur.y(), defaut.width(), defaut.height());
    auto [x, y] = position_sur_ecran(e.x, e.y, e.largeur, overlay_->mesures().L_TOTAL, 120);
    overlay_->move(x, y);
    overlay_->stay_on_top();
    // A short sharp flash where it lands.
    overlay_->survol(true);
    Overlay* o = overlay_.get();
    QTimer::singleShot(1400, o, [o] { o->survol(o->survole()); });
    remember_overlay_pos();
    save_config();
    if (strip_) strip_->se_placer();
}

void Veltora::stop_poll() {
    if (poll_id_) env_.timers.cancel(poll_id_);
    poll_id_ = 0;
}

void Veltora::poll_pointer() {
    poll_id_ = 0;
    if (!overlay_ || !strip_) return;
    const QPoint p = QCursor::pos();
    auto dedans = [&p](const QRect& r) {
        return r.left() <= p.x() && p.x() <= r.left() + r.width() && r.top() <= p.y() &&
               p.y() <= r.top() + r.height();
    };
    bool dessus =
        dedans(overlay_->rect_ecran()) || (strip_->visible() && dedans(strip_->rect_ecran()));
    if (dessus && !strip_->visible())
        strip_->montrer();
    else if (!dessus && strip_->visible() && !overlay_->presse())
        strip_->cacher();
    mesurer_absence();
    verifier_signal();
    poll_id_ = env_.timers.arm(250, [this] { poll_pointer(); });
}

} // namespace veltora
