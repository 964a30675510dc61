// The application object: owns the settings, the engine and the windows, wires them together
// and keeps the operations the program is known by. The rules live in the units it composes.
#pragma once

#include "app/environnement.h"
#include "breaks/catalogue.h"
#include "core/config.h"
#include "core/journal.h"
#include "core/mode_bureau.h"
#include "core/moteur.h"
#include "window/sur_export.h"

#include <QObject>
#include <memory>
#include <optional>

class QWidget;

namespace veltora {

class FenetrePrincipale;
class Overlay;
class ControlStrip;
class CarteFlottant;
class Presentateur;
class ScreenGlow;

// The engine's journal, surroundings and break-panel roles are played here; the display role
// by the window's presenter.
class Veltora final : public QObject,
                      private JournalMoteur,
                      private AlentoursMoteur,
                      private PanneauMoteur {
    Q_OBJECT
  public:
    explicit Veltora(const Environnement& env);
    ~Veltora() override;

    // Operations
    void toggle() { moteur_->toggle(); }
    void reset() { moteur_->reset(); }
    void skip() { moteur_->skip(); }
    void veille_signal();
    void mesurer_absence();
    void on_close();
    void quit_app();
    void show_main();
    void save_config();
    // Colours of the current theme and phase on everything that shows.
    void apply_theme();
    void toggle_theme();
    void basculer_reglages();
    void cacher_reglages();
    // The export link's action; nothing when the user cancelled, else the link's new text.
    std::optional<IssueExport> sur_export();

    // Office mode: the settings' office fields and switches land here.
    void on_bureau_changed(const std::string& cle, const std::string& texte) {
        bureau_->on_bureau_changed(cle, texte);
    }
    void changer_mode_bureau(bool actif) { bureau_->changer_mode(actif); }
    void quitter_mode_bureau() { bureau_->quitter_mode_bureau(); }

    // Outputs to the system.
    void notify(const std::string& message, const std::string& titre = APP_NAME);
    void speak(const std::string& texte);
    void play_sound(Phase phase_finie);
    void raise_window();
    void alert(Phase phase_finie, bool rattrapage = false) override;
    void set_awake(bool on) override;
    void stop_glow() override;

    // The floating timer.
    void set_overlay(bool on);
    void basculer_overlay();
    void ramener_minuteur();
    void remember_overlay_pos();
    void refresh_overlay(bool force = false);
    // macOS only: the pointer over the timer, four times a second.
    void poll_pointer();
    void stop_poll();
    Overlay* overlay() const { return overlay_.get(); }

    // What the rest of the program and the tests read.
    EtatMoteur etat() const { return moteur_->etat(); }
    Reglages& reglages() { return reglages_; }
    const Reglages& reglages() const { return reglages_; }
    const Json& historique() const { return journal_.historique(); }
    QWidget* fenetre() const;
    FenetrePrincipale* win() const { return win_.get(); }
    std::string theme_name() const { return reglages_.get(CLE_DARK) ? "dark" : "light"; }
    bool bureau_actif() const { return moteur_->bureau_actif(); }
    // The glow's colour at a phase change: the new phase's, or muted once the series or the
    // office day is over.
    std::string couleur_alerte() const;

  private:
    void construire_fenetre();
    // The floating timer, its keys, its settings card and what follows its settings.
    void construire_flottant();
    void reglage_flottant(const std::string& cle);
    void on_shown();
    // What a closing record takes from the intention field and the break on screen.
    ContexteEntree contexte_entree() const;
    // Everything computed from the journal, after each write.
    void rafraichir_stats() {}
    // A setting changed: written at once; the views that show it follow.
    void reglage_change(const std::string& cle);

    // JournalMoteur
    void note_phase(Phase phase, double prevue) override;
    void log_phase(bool terminee, bool sautee) override;
    void oublier_phase() override { journal_.oublier_phase(); }
    void reculer_debut(double secondes) override { journal_.reculer_debut(secondes); }
    bool phase_ouverte() const override { return journal_.phase_ouverte(); }

    // AlentoursMoteur
    void bilan_du_jour() override;

    // PanneauMoteur: the guided-break panel is not in the window yet.
    void maj_panneau_pause() override {}
    bool panneau_visible() const override { return false; }
    void entete_panneau() override {}
    void bouton_passer_panneau() override {}

    Environnement env_;
    ConfigStore store_;
    Reglages reglages_;
    std::string ressources_;
    Catalogue contenus_;
    bool reduce_motion_ = false;
    std::unique_ptr<ServicesSysteme> services_;
    std::unique_ptr<ScreenGlow> glow_;
    Journal journal_;
    std::unique_ptr<FenetrePrincipale> win_;
    std::unique_ptr<Presentateur> presentateur_;
    std::unique_ptr<Moteur> moteur_;
    std::unique_ptr<JourneeBureau> bureau_;
    Timers::Id veille_id_ = 0;
    std::unique_ptr<Overlay> overlay_;
    std::unique_ptr<ControlStrip> strip_;
    Timers::Id poll_id_ = 0;
    CarteFlottant* carte_flottant_ = nullptr;
    bool quitte_ = false;
};

} // namespace veltora
