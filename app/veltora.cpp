#include "app/veltora.h"

#include "controls/polices.h"
#include "core/alertes.h"
#include "core/ressources.h"
#include "platform/mouvement.h"
#include "platform/instance.h"
#include "tracking/statistiques.h"
#include "window/anneau.h"
#include "window/boutons_minuteur.h"
#include "window/chrome.h"
#include "platform/dock.h"
#include "window/entete.h"
#include "window/fenetre_principale.h"
#include "window/regles_fenetre.h"
#include "themes/teintes.h"
#include "window/vue_accueil.h"

#include <QApplication>

namespace veltora {

Veltora::Veltora() {
    // Settings first: everything else reads them.
    cfg = store_.load_config();

    // The program's own files: build tree, installed tree or bundle.
    ressources = dossier_ressources(QCoreApplication::applicationDirPath().toStdString());
    charger_polices(ressources);

    // Services of the system, and the glow.
    reduce_motion = reduire_animations(processes_);
    natifs_ = creer_natifs();
    services_ = creer_services(processes_, *natifs_, cfg, ressources);
    glow_ = std::make_unique<ScreenGlow>(cfg, timers_, clock_, reduce_motion);

    // The journal, before anything can close a phase into it.
    journal_.load_historique();

    // The content lists, read once; a missing or broken file is an empty list.
    contenus = charger_catalogue(ressources);

    // The engine and its state, as they are before the first reset.
    moteur_ = std::make_unique<Moteur>(cfg, clock_, timers_, *this);
    bureau_ = std::make_unique<JourneeBureau>(cfg, clock_, *moteur_, *this,
                                              [this] { save_config(); });
    moteur_->set_bureau(bureau_.get());

    construire_fenetre();

    // A stopped first work phase, or the office plan's block.
    moteur_->reset();
    apply_theme();

    win_->chrome().show_main();
    win_->chrome().armer_demarrage();
    brancher_dock([this] { show_main(); });
    veille_id_ = timers_.arm(1000, [this] { veille_signal(); });
}

Veltora::~Veltora() = default;

void Veltora::construire_fenetre() {
    const Plateforme p = plateforme_courante();
    win_ = std::make_unique<FenetrePrincipale>(timers_, clock_, palette_theme(theme_name()),
                                               fenetre_epuree(p, cfg));
    set_window_icon(win_.get(), p, ressources);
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
    c.redessiner = [this] {
        moteur_->oublier_cache();
        moteur_->update_display();
    };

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

QWidget* Veltora::fenetre() const { return win_.get(); }

void Veltora::apply_theme() {
    if (!win_) return;
    win_->apply_theme(teintes_fenetre(theme_name(), moteur_->phase, &cfg, reduce_motion));
    // The clock is drawn again in the new ink at the next display update.
    moteur_->oublier_cache("clock");
}

void Veltora::toggle_theme() {
    cfg["dark"] = theme_name() != "dark";
    save_config();
    apply_theme();
}

void Veltora::basculer_reglages() {
    if (win_) win_->basculer_reglages();
}

void Veltora::cacher_reglages() {
    if (win_) win_->cacher_reglages();
}

void Veltora::on_shown() {
    for (const char* cle : {"clock", "phase", "cycle", "arc"})
        moteur_->oublier_cache(cle);
    moteur_->update_display();
}

void Veltora::save_config() { store_.save_config(cfg, clock_.now()); }

std::optional<IssueExport> Veltora::sur_export() {
    return veltora::sur_export(fenetre(), journal_.historique(), clock_.now());
}

void Veltora::notify(const std::string& message, const std::string& titre) {
    services_->notify(message, titre);
}
void Veltora::speak(const std::string& texte) { services_->speak(texte); }
void Veltora::play_sound(const std::string& phase_finie) { services_->play_sound(phase_finie); }
void Veltora::set_awake(bool on) { services_->set_awake(on); }
void Veltora::stop_glow() { glow_->stop(); }

void Veltora::raise_window() {
    if (win_) win_->chrome().raise_window();
}

void Veltora::alert(const std::string& phase_finie, bool rattrapage) {
    const Moteur& m = *moteur_;
    TextesAlerte t = textes_alerte(m.finished, m.bureau_actif(), phase_finie, m.phase, rattrapage);
    play_sound(phase_finie);
    timers_.arm(DELAI_PAROLE_MS, [this, parole = t.parole] { speak(parole); });
    notify(t.notification);
    glow_->start(couleur_alerte());
    raise_window();
}

std::string Veltora::couleur_alerte() const {
    if (moteur_->finished) return palette_theme(theme_name()).muted;
    return couleur_phase(theme_name(), moteur_->phase, &cfg);
}

void Veltora::mesurer_absence() {
    veltora::mesurer_absence(moteur_->running, cfg_bool(cfg, "absences", true), clock_.now(),
                             journal_.absence_sonde, journal_.absence_cumul,
                             [this] { return services_->secondes_inactivite(); });
}

void Veltora::veille_signal() {
    veille_id_ = 0;
    mesurer_absence();
    bureau_->suivre_plan_a_larret();
    std::string signal = SIGNAL_PATH();
    if (existe(signal)) {
        supprimer(signal);
        show_main();
    }
    if (!quitte_) veille_id_ = timers_.arm(1000, [this] { veille_signal(); });
}

void Veltora::show_main() {
    if (win_) win_->chrome().show_main();
}

void Veltora::on_close() {
    // Without a floating timer, closing the window quits.
    quit_app();
}

void Veltora::quit_app() {
    if (quitte_) return;
    quitte_ = true;
    if (moteur_->running) log_phase(false, false);
    glow_->stop();
    save_config();
    set_awake(false);
    moteur_->cancel_tick();
    if (veille_id_) timers_.cancel(veille_id_);
    if (win_) win_->hide();
    QCoreApplication::quit();
}

void Veltora::titre_fenetre(const std::string& t) {
    if (win_) win_->setWindowTitle(QString::fromStdString(t));
}
void Veltora::dessine_horloge(const std::string& t) {
    if (win_) win_->accueil()->anneau()->dessine_horloge(QString::fromStdString(t));
}
void Veltora::libelle_phase(const std::string& t) {
    if (win_) win_->accueil()->set_phase(QString::fromStdString(t));
}
void Veltora::texte_cycle(const std::string& t) {
    if (win_) win_->accueil()->anneau()->set_cycle(QString::fromStdString(t));
}
void Veltora::arc(double etendue) {
    if (win_) win_->accueil()->anneau()->set_etendue(etendue);
}
void Veltora::note_longue(const std::string& t) {
    if (win_) win_->accueil()->set_note(QString::fromStdString(t));
}
void Veltora::set_bouton_principal(const std::string& glyphe, const std::string& libelle) {
    if (win_) win_->accueil()->boutons()->set_bouton_principal(glyphe, libelle);
}
bool Veltora::fenetre_visible() const {
    return win_ && win_->chrome().fenetre_visible();
}

void Veltora::bilan_du_jour() {
    SortiesBilan sorties;
    sorties.sauver_config = [this] { save_config(); };
    sorties.notifier = [this](const std::string& t, const std::string& x) { notify(x, t); };
    sorties.dire = [this](const std::string& x) { speak(x); };
    annoncer_bilan(cfg, journal_.historique(), clock_.now(), sorties);
}

void Veltora::note_phase(const std::string& type_phase) {
    journal_.note_phase(type_phase, moteur_->total);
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

} // namespace veltora
