#include "app/veltora.h"

#include "controls/polices.h"
#include "core/alertes.h"
#include "core/ressources.h"
#include "floating/carte_flottant.h"
#include "floating/overlay.h"
#include "floating/poignee.h"
#include "platform/dock.h"
#include "platform/fenetre_native.h"
#include "platform/instance.h"
#include "platform/mouvement.h"
#include "themes/teintes.h"
#include "tracking/statistiques.h"
#include "window/boutons_minuteur.h"
#include "window/chrome.h"
#include "window/entete.h"
#include "window/fenetre_principale.h"
#include "window/halo.h"
#include "window/presentateur.h"
#include "window/regles_fenetre.h"
#include "window/vue_accueil.h"
#include "window/vue_reglages.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <filesystem>

namespace veltora {

Veltora::Veltora(const Environnement& env) : env_(env), journal_(env.clock) {
    // Settings first: everything else reads them. Every later change is saved at once.
    reglages_.remplacer(store_.load_config());
    reglages_.ecouter([this](const std::string& cle) { reglage_change(cle); });

    // The program's own files: build tree, installed tree or bundle.
    ressources_ = dossier_ressources(env_.dossier_programme);
    charger_polices(ressources_);

    // Services of the system, and the glow.
    reduce_motion_ = reduire_animations(env_.processes);
    services_ = creer_services(env_.processes, env_.natifs, reglages_.json(), ressources_);
    glow_ = std::make_unique<ScreenGlow>(reglages_.json(), env_.timers, env_.clock, reduce_motion_);

    // The journal, before anything can close a phase into it.
    journal_.load_historique();

    // The content lists, read once; a missing or broken file is an empty list.
    contenus_ = charger_catalogue(ressources_);

    construire_fenetre();

    // The engine and office mode, as they are before the first reset.
    RolesMoteur roles{*presentateur_, *this, *this, *this};
    moteur_ = std::make_unique<Moteur>(reglages_, env_.clock, env_.timers, roles);
    bureau_ = std::make_unique<JourneeBureau>(reglages_, env_.clock, *moteur_, roles);
    moteur_->set_bureau(bureau_.get());

    // A stopped first work phase, or the office plan's block.
    moteur_->reset();
    apply_theme();
    construire_flottant();

    win_->chrome().show_main();
    win_->chrome().armer_demarrage();
    brancher_dock([this] { show_main(); });
    veille_id_ = env_.timers.arm(1000, [this] { veille_signal(); });
}

Veltora::~Veltora() = default;

void Veltora::construire_fenetre() {
    const Plateforme p = env_.plateforme;
    win_ = std::make_unique<FenetrePrincipale>(env_.timers, env_.clock, palette_theme(theme_name()),
                                               fenetre_epuree(p, reglages_.json()));
    presentateur_ = std::make_unique<Presentateur>(*win_, reglages_, reduce_motion_);
    set_window_icon(win_.get(), p, ressources_);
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

    const std::pair<int, void (Veltora::*)()> touches[] = {
        {Qt::Key_Space, &Veltora::toggle},
        {Qt::Key_R, &Veltora::reset},
        {Qt::Key_S, &Veltora::skip},
        {Qt::Key_D, &Veltora::toggle_theme},
        {Qt::Key_Comma, &Veltora::basculer_reglages},
        {Qt::Key_Escape, &Veltora::cacher_reglages},
    };
    for (auto [cle, operation] : touches)
        win_->lier_touche(cle, [this, operation] { (this->*operation)(); });
}

QWidget* Veltora::fenetre() const {
    return win_.get();
}

void Veltora::reglage_change(const std::string& cle) {
    save_config();
    if (cle == CLE_DARK.nom || cle == CLE_COULEURS_PHASES.nom) apply_theme();
    reglage_flottant(cle);
}

void Veltora::apply_theme() {
    if (presentateur_ && moteur_) presentateur_->recolorer(moteur_->etat().phase);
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
    std::string signal = (std::filesystem::path(env_.maison) / SIGNAL_NOM).string();
    if (existe(signal)) {
        supprimer(signal);
        show_main();
    }
    if (!quitte_) veille_id_ = env_.timers.arm(1000, [this] { veille_signal(); });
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
    if (veille_id_) env_.timers.cancel(veille_id_);
    if (win_) win_->hide();
    QCoreApplication::quit();
}

void Veltora::bilan_du_jour() {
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
    if (journal_.log_phase(terminee, sautee, contexte_entree())) rafraichir_stats();
}

ContexteEntree Veltora::contexte_entree() const {
    // The intention field and the guided break are not built yet: they add nothing.
    ContexteEntree c;
    c.mode_bureau = moteur_->bureau_actif();
    return c;
}

// The floating timer ------------------------------------------------------------------------

void Veltora::construire_flottant() {
    presentateur_->sur_flottant = [this] { refresh_overlay(); };
    win_->lier_touche(Qt::Key_F, [this] { basculer_overlay(); });
    win_->lier_touche(Qt::Key_M, [this] { ramener_minuteur(); });
    CarteFlottant::Actions actions;
    actions.ramener = [this] { ramener_minuteur(); };
    actions.basculer_theme = [this] { toggle_theme(); };
    actions.accent = [this] {
        return couleur_phase(theme_name(), id_phase(moteur_->etat().phase), &reglages_.json());
    };
    carte_flottant_ =
        new CarteFlottant(nullptr, reglages_, std::move(actions), palette_theme(theme_name()));
    win_->reglages()->ajouter_carte("apparence", carte_flottant_);
    if (reglages_.get(CLE_OVERLAY)) set_overlay(true);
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
        // Only macOS keeps pointer events from a see-through window: there a handle window
        // and a pointer poll stand in for the timer's own events.
        const bool mac = env_.plateforme == Plateforme::Mac;
        overlay_ = std::make_unique<Overlay>(reglages_, std::move(liens), !mac);
        if (mac) {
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
    std::string signal = (std::filesystem::path(env_.maison) / SIGNAL_NOM).string();
    if (existe(signal)) {
        supprimer(signal);
        show_main();
    }
    poll_id_ = env_.timers.arm(250, [this] { poll_pointer(); });
}

} // namespace veltora
