// The application object: owns the settings, the engine and the windows, wires them together
// and keeps the operations the program is known by. The rules live in the units it composes.
#pragma once

#include "core/config.h"
#include "core/mode_bureau.h"
#include "core/moteur.h"
#include "core/seams.h"
#include "app/seams_qt.h"
#include "core/journal.h"
#include "breaks/catalogue.h"
#include "window/halo.h"
#include "platform/services.h"
#include "window/sur_export.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class QWidget;

namespace veltora {

class FenetrePrincipale;

class Veltora final : public QObject, public SortiesMoteur {
    Q_OBJECT
public:
    Veltora();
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
    void play_sound(const std::string& phase_finie);
    void set_awake(bool on);
    void raise_window();
    void stop_glow();
    void alert(const std::string& phase_finie, bool rattrapage = false);
    ServicesSysteme& services() { return *services_; }
    ScreenGlow& glow() { return *glow_; }
    bool reduce_motion = false;

    Json cfg;
    // The resource folder and the three content lists (pauses, conseils, programmes), read once.
    std::string ressources;
    Catalogue contenus;
    Moteur& moteur() { return *moteur_; }
    JourneeBureau& bureau() { return *bureau_; }
    QWidget* fenetre() const;
    FenetrePrincipale* win() const { return win_.get(); }
    std::string theme_name() const { return cfg_bool(cfg, "dark") ? "dark" : "light"; }
    Journal& journal() { return journal_; }
    Json& historique() { return journal_.historique(); }

    // SortiesMoteur
    void titre_fenetre(const std::string& t) override;
    void dessine_horloge(const std::string& t) override;
    void libelle_phase(const std::string& t) override;
    void texte_cycle(const std::string& t) override;
    void set_bouton_principal(const std::string& glyphe, const std::string& libelle) override;
    void arc(double etendue) override;
    void note_longue(const std::string& t) override;
    bool fenetre_visible() const override;
    void recolorer() override { apply_theme(); }
    void garder_eveille(bool on) override { set_awake(on); }
    void arreter_halo() override { stop_glow(); }
    void alerte(const std::string& phase_finie, bool rattrapage) override {
        alert(phase_finie, rattrapage);
    }
    void bilan_du_jour() override;
    void note_phase(const std::string& type_phase) override;
    void log_phase(bool terminee, bool sautee) override;
    void oublier_phase() override { journal_.oublier_phase(); }
    void reculer_debut(double secondes) override { journal_.reculer_debut(secondes); }
    bool phase_ouverte() const override { return journal_.phase_ouverte(); }

    // The glow's colour at a phase change: the new phase's, or muted once the series or the
    // office day is over.
    std::string couleur_alerte() const;

private:
    // What a closing record takes from the intention field and the break on screen.
    ContexteEntree contexte_entree() const;
    // Everything computed from the journal, after each write.
    void rafraichir_stats() {}
    void construire_fenetre();
    void on_shown();

    SystemClock clock_;
    QtTimers timers_;
    QtProcesses processes_;
    SystemRandom random_;
    ConfigStore store_;
    std::unique_ptr<NatifsSysteme> natifs_;
    std::unique_ptr<ServicesSysteme> services_;
    std::unique_ptr<ScreenGlow> glow_;
    Journal journal_{clock_};
    std::unique_ptr<Moteur> moteur_;
    std::unique_ptr<JourneeBureau> bureau_;
    std::unique_ptr<FenetrePrincipale> win_;
    Timers::Id veille_id_ = 0;
    bool quitte_ = false;
};

} // namespace veltora
