/*
 * Builds the program's parts in dependency order, then routes what the user does to them. Window
 * buttons, keys, the floating timer and the system integration lead to the same few operations;
 * toggle, reset and skip go to the engine, which acts through the roles it was given. A changed
 * setting comes back through one listener that saves and, for two keys, recolours. Many callbacks
 * capture `this` and read a member built later in the constructor, so they must not run before it
 * exists. The two ways of quitting share one flag: whichever runs first does the work.
 */
#include "app/veltora.h"

#include "app/demarrage.h"

#include "controls/switch.h"
#include "core/ressources.h"
#include "floating/pilote_flottant.h"
#include "platform/shared/guet.h"
#include "platform/shared/mouvement.h"
#include "themes/teintes.h"
#include "window/alentours.h"
#include "window/apparence.h"
#include "window/boutons_minuteur.h"
#include "window/carte_bienvenue.h"
#include "window/chrome.h"
#include "window/entete.h"
#include "window/fenetre_principale.h"
#include "window/integration_systeme.h"
#include "window/pilote_panneau.h"
#include "window/pilote_reglages.h"
#include "window/presentateur.h"
#include "window/reglages/carte_raccourcis.h"
#include "window/regles_fenetre.h"
#include "window/vue_accueil.h"
#include "window/vue_reglages.h"

#include <QCoreApplication>

namespace veltora {

Veltora::Veltora(const Environnement& env)
    : env_(env), store_(env.maison), journal_(env.clock, env.maison,
                                              {[this] { return contexte_entree(); },
                                               [this] {
                                                   // The journal is built before either pilot, so a
                                                   // notice that comes early finds a null pointer here
                                                   // and is dropped.
                                                   if (pilote_reglages_)
                                                       pilote_reglages_->refresh_stats();
                                               },
                                               [this] {
                                                   if (pilote_panneau_)
                                                       pilote_panneau_->maj_panneau_pause();
                                               }}) {
    // Settings first: everything else reads them. Every later change is saved at once.
    reglages_.remplacer(store_.load_config());
    // Listening starts after the loaded values are in place, so the load itself cannot trigger a
    // save.
    reglages_.ecouter([this](const std::string& cle) { reglage_change(cle); });

    // The program's own files: build tree, installed tree or bundle.
    ressources_ = dossier_ressources(env_.dossier_programme);
    installer_apparence(ressources_);

    // Services of the system, and what happens around the window.
    reduce_motion_ = reduire_animations(env_.processes);
    services_ = creer_services(env_.processes, env_.natifs, reglages_.json(), ressources_);
    alentours_ = std::make_unique<Alentours>(reglages_, *services_, journal_, env_.timers,
                                             env_.clock, reduce_motion_, env_.capacites, [this] {
                                                 // The window is built further down; until then a
                                                 // request to raise it does nothing.
                                                 if (win_) win_->chrome().raise_window();
                                             });

    // The content lists, read once; a missing or broken file is an empty list.
    contenus_ = charger_catalogue(ressources_);

    // Comes before the pilots, which take references to the window and its presenter.
    construire_fenetre();
    // The second link uses `flottant_` without a test, so the settings view may ask for its card
    // only once the floating pilot below is built.
    PiloteReglages::Liens liens_reglages{
        [this] { apply_theme(); }, [this](VueReglages& vue) { flottant_->construire_carte(vue); }};
    pilote_reglages_ = std::make_unique<PiloteReglages>(
        PiloteReglages::Contexte{*win_, *presentateur_, reglages_, *services_, *alentours_,
                                 journal_, contenus_, env_.clock, env_.timers, env_.maison,
                                 reduce_motion_, env_.capacites.raccourci_par_le_bureau},
        std::move(liens_reglages));
    pilote_panneau_ = std::make_unique<PilotePanneau>(
        *win_, reglages_, contenus_, journal_, env_.clock, env_.timers, env_.hasard, ressources_,
        reduce_motion_,
        PilotePanneau::Liens{[this] {
                                 if (!alentours_->fenetre_retenue()) show_main();
                             },
                             [this] { pilote_reglages_->refresh_bandeau_bureau(); }});

    // The engine and office mode, as they are before the first reset.
    RolesMoteur roles{*presentateur_, journal_, *alentours_, *pilote_panneau_};
    moteur_ = std::make_unique<Moteur>(reglages_, env_.clock, env_.timers, roles);
    // The engine needs these objects as roles and they need the engine, so they are built first
    // and receive it here. Office mode closes the same kind of loop through set_bureau().
    alentours_->brancher(*moteur_);
    bureau_ = std::make_unique<JourneeBureau>(reglages_, env_.clock, *moteur_, roles);
    moteur_->set_bureau(bureau_.get());
    pilote_panneau_->brancher(*moteur_);
    // Driven from outside: a second launch's commands, the session bus, the state for scripts.
    guet_ =
        std::make_unique<Guet>(*moteur_, *bureau_, journal_.journal(), reglages_, *services_,
                               env_.clock, env_.timers, env_.maison,
                               Telecommande::Actions{[this] { show_main(); }, [this] { toggle(); },
                                                     [this] { skip(); }, [this] { reset(); }});
    // Set once `guet_` exists, because the callback does not test it. The presenter's two other
    // callbacks, below, likewise wait for the objects they use.
    presentateur_->sur_etat = [this] { guet_->changement(); };

    // A stopped first work phase, or the office plan's block.
    moteur_->reset();
    apply_theme();
    pilote_reglages_->refresh_programme();

    PiloteFlottant::Liens flottant;
    flottant.etat = [this] { return moteur_->etat(); };
    flottant.toggle = [this] { toggle(); };
    flottant.show_main = [this] { show_main(); };
    flottant.stop_glow = [this] { alentours_->stop_glow(); };
    flottant.basculer_theme = [this] { toggle_theme(); };
    flottant.sauver = [this] { save_config(); };
    flottant.au_sondage = [this] { guet_->relever(); };
    // Where a see-through window lets the pointer through, a handle window and a pointer poll
    // stand in for the timer's own events.
    flottant_ = std::make_unique<PiloteFlottant>(reglages_, env_.timers, std::move(flottant),
                                                 env_.capacites, reduce_motion_);
    presentateur_->sur_flottant = [this] {
        flottant_->refresh_overlay();
        guet_->apres_affichage();
    };

    IntegrationSysteme::Actions bureau;
    bureau.toggle = [this] { toggle(); };
    bureau.skip = [this] { skip(); };
    bureau.reset = [this] { reset(); };
    bureau.show_main = [this] { show_main(); };
    bureau.ramener = [this] { flottant_->ramener_minuteur(); };
    bureau.quitter = [this] { quit_app(); };
    bureau.stop_glow = [this] { alentours_->stop_glow(); };
    bureau.etat = [this] { return moteur_->etat(); };
    bureau.couleur = [this] { return alentours_->couleur_alerte(); };
    integration_ = std::make_unique<IntegrationSysteme>(*win_, reglages_, env_.timers, ressources_,
                                                        std::move(bureau));
    presentateur_->sur_barre = [this] { integration_->refresh_barre(); };
    pilote_reglages_->brancher(*moteur_, *bureau_, *integration_);

    // The journal once the window has shown itself (or a second after start, whatever the
    // window does): years of entries take longer to read than the window to appear.
    apres_premiere_image(win_.get(), [this] { journal_.charger(); });
    // On a normal start both triggers fire, one about 30 ms after the first picture and this one
    // at 1000 ms, so charger() must bear being called twice.
    env_.timers.arm(DELAI_JOURNAL_MS, [this] { journal_.charger(); });
    // Showing the window can lead to on_shown(), which uses the engine without a test, so it comes
    // after everything is built.
    win_->chrome().show_main();
    win_->chrome().armer_demarrage();
    pilote_panneau_->bienvenue()->montrer_accueil();
    guet_->demarrer();
}

// Defined here because the header only forward-declares several of the types held by unique_ptr.
// Members die in reverse order of declaration: the pilots and the engine go before the window, and
// the window before the journal.
Veltora::~Veltora() = default;

// Runs while the engine and the floating pilot are still null. The callbacks set here capture
// `this` and look the member up when called, so they may be connected this early.
void Veltora::construire_fenetre() {
    win_ = std::make_unique<FenetrePrincipale>(env_.timers, env_.clock, palette_theme(theme_name()),
                                               fenetre_epuree(env_.capacites, reglages_.json()));
    presentateur_ = std::make_unique<Presentateur>(*win_, reglages_, reduce_motion_);
    set_window_icon(win_.get(), env_.capacites, ressources_);
    win_->sur_fermeture = [this] { on_close(); };

    Entete& e = *win_->entete();
    // Reducing takes the same path as closing the window: it folds onto the floating timer, or
    // quits when there is none. The quit button skips that choice.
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
    if (cle == CLE_DARK.nom || cle == CLE_COULEURS_PHASES.nom) apply_theme();
}

void Veltora::apply_theme() {
    // The break panel is not tested because it is built before the engine: once `moteur_` is set,
    // `pilote_panneau_` is too.
    if (!presentateur_ || !moteur_) return;
    presentateur_->recolorer(moteur_->etat().phase);
    pilote_panneau_->apply_theme();
}

void Veltora::toggle_theme() {
    // Changes the setting and nothing else; the listener then calls reglage_change(), which saves
    // and recolours. With "dark" current it stores false, with any other name true.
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

void Veltora::show_main() {
    if (win_) win_->chrome().show_main();
}

void Veltora::on_close() {
    // Without a floating timer, closing the window quits; with one, it folds onto it.
    if (!flottant_ || !flottant_->overlay()) {
        quit_app();
        return;
    }
    // Remembered before the save, so that the file written can include the new position.
    flottant_->remember_overlay_pos();
    save_config();
    if (win_) win_->hide();
}

void Veltora::quit_app() {
    if (quitte_) return;
    // Raised before the steps below because quitting re-enters: the application's aboutToQuit
    // signal calls quit_app() again, and that call must return at once.
    quitte_ = true;
    // Recorded first, while the engine, the intention field and the break panel still hold what
    // contexte_entree() reads. A phase that is not running adds no record here.
    if (moteur_->etat().running) journal_.log_phase(false, false);
    alentours_->stop_glow();
    flottant_->remember_overlay_pos();
    save_config();
    alentours_->set_awake(false);
    moteur_->cancel_tick();
    // The floating pilot's poll calls `guet_->relever()`, so it stops before `guet_` does.
    flottant_->stop_poll();
    integration_->fermer();
    guet_->arreter();
    if (win_) win_->hide();
    QCoreApplication::quit();
}

void Veltora::quit_sans_ecran() {
    if (quitte_) return;
    // The same flag as quit_app(): when the exit handler comes after an orderly quit, the phase is
    // not logged a second time.
    quitte_ = true;
    if (moteur_->etat().running) journal_.log_phase(false, false);
    save_config();
}

// Collects what a journal record needs from the engine, the settings pilot and the break panel,
// which fills in the rest. None of the three is tested for null, so no record may be closed before
// the constructor has built them.
ContexteEntree Veltora::contexte_entree() const {
    ContexteEntree c;
    c.mode_bureau = moteur_->bureau_actif();
    c.intention = pilote_reglages_->intention_texte();
    c.apres_appel = moteur_->etat().apres_appel;
    pilote_panneau_->remplir(c);
    return c;
}

// The window keys.

void Veltora::lier_raccourcis() {
    // These names must match the `operation` texts of the RACCOURCIS() table exactly; a new window
    // key needs an entry in both.
    const std::map<std::string, std::function<void()>> operations = {
        {"toggle", [this] { toggle(); }},
        {"reset", [this] { reset(); }},
        {"skip", [this] { skip(); }},
        {"ramener_minuteur", [this] { flottant_->ramener_minuteur(); }},
        {"toggle_theme", [this] { toggle_theme(); }},
        {"basculer_overlay", [this] { flottant_->basculer_overlay(); }},
        {"basculer_reglages", [this] { basculer_reglages(); }},
        {"cacher_reglages", [this] { cacher_reglages(); }},
    };
    for (const Raccourci& r : RACCOURCIS()) {
        auto it = operations.find(r.operation);
        // An operation with no entry above leaves its key unbound, without an error.
        if (it == operations.end()) continue;
        win_->lier_touche(r.touche, it->second);
    }
}

} // namespace veltora
