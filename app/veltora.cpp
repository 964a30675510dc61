#include "app/veltora.h"

#include "app/alertes.h"
#include "app/fenetre_simple.h"
#include "breaks/ressources.h"
#include "platform/instance.h"

#include <QApplication>
#include <QWidget>

namespace veltora {

Veltora::Veltora() {
    // Settings first: everything else reads them.
    cfg = store_.load_config();

    // The program's own files: build tree, installed tree or bundle.
    ressources = dossier_ressources(QCoreApplication::applicationDirPath().toStdString());

    // Services of the system, and the glow.
    natifs_ = creer_natifs();
    services_ = std::make_unique<ServicesSysteme>(plateforme_courante(), processes_, *natifs_, cfg,
                                                  ressources);
    glow_ = std::make_unique<ScreenGlow>(cfg, timers_, clock_, reduce_motion);

    // The content lists, read once; a missing or broken file is an empty list.
    contenus = charger_catalogue(ressources);

    // The engine and its state, as they are before the first reset.
    moteur_ = std::make_unique<Moteur>(cfg, clock_, timers_, *this);
    bureau_ = std::make_unique<JourneeBureau>(cfg, clock_, *moteur_, *this,
                                              [this] { save_config(); });
    moteur_->set_bureau(bureau_.get());

    // The window.
    win_ = std::make_unique<FenetreSimple>();
    win_->setWindowTitle(QStringLiteral("Veltora"));
    win_->sur_toggle = [this] { toggle(); };
    win_->sur_reset = [this] { reset(); };
    win_->sur_skip = [this] { skip(); };
    win_->sur_fermeture = [this] { on_close(); };

    // A stopped first work phase.
    moteur_->reset();

    win_->show();
    win_->raise();
    win_->activateWindow();

    veille_id_ = timers_.arm(1000, [this] { veille_signal(); });
}

Veltora::~Veltora() = default;

QWidget* Veltora::fenetre() const { return win_.get(); }

void Veltora::save_config() { store_.save_config(cfg, clock_.now()); }

void Veltora::notify(const std::string& message, const std::string& titre) {
    services_->notify(message, titre);
}
void Veltora::speak(const std::string& texte) { services_->speak(texte); }
void Veltora::play_sound(const std::string& phase_finie) { services_->play_sound(phase_finie); }
void Veltora::set_awake(bool on) { services_->set_awake(on); }
void Veltora::stop_glow() { glow_->stop(); }

void Veltora::raise_window() { show_main(); }

void Veltora::alert(const std::string& phase_finie, bool rattrapage) {
    const Moteur& m = *moteur_;
    TextesAlerte t = textes_alerte(m.finished, m.bureau_actif(), phase_finie, m.phase, rattrapage);
    play_sound(phase_finie);
    timers_.arm(DELAI_PAROLE_MS, [this, parole = t.parole] { speak(parole); });
    notify(t.notification);
    glow_->start(couleur_alerte());
    raise_window();
}

std::string Veltora::couleur_alerte() const { return "#888888"; }

void Veltora::veille_signal() {
    veille_id_ = 0;
    std::string signal = SIGNAL_PATH();
    if (existe(signal)) {
        supprimer(signal);
        show_main();
    }
    bureau_->suivre_plan_a_larret();
    if (!quitte_) veille_id_ = timers_.arm(1000, [this] { veille_signal(); });
}

void Veltora::show_main() {
    if (!win_) return;
    win_->show();
    win_->setWindowState(win_->windowState() & ~Qt::WindowMinimized);
    win_->raise();
    win_->activateWindow();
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
    if (win_) win_->poser_horloge(QString::fromStdString(t));
}
void Veltora::libelle_phase(const std::string& t) {
    if (win_) win_->poser_phase(QString::fromStdString(t));
}
void Veltora::texte_cycle(const std::string& t) {
    if (win_) win_->poser_cycle(QString::fromStdString(t));
}
void Veltora::set_bouton_principal(const std::string&, const std::string& libelle) {
    if (win_) win_->poser_bouton(QString::fromStdString(libelle));
}
bool Veltora::fenetre_visible() const { return win_ && win_->isVisible(); }

} // namespace veltora
