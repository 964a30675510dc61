// The application object: builds the settings, the engine, the windows and the objects that
// play the engine's roles, and connects them. The rules live in the units it composes.
#pragma once

#include "app/environnement.h"
#include "breaks/catalogue.h"
#include "core/config.h"
#include "core/mode_bureau.h"
#include "core/moteur.h"
#include "themes/nom_theme.h"
#include "tracking/journal_seance.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QWidget;

namespace veltora {

class Alentours;
class Guet;
class IntegrationSysteme;
class PiloteFlottant;
class PilotePanneau;
class PiloteReglages;
class FenetrePrincipale;
class Presentateur;
struct TeintesFenetre;

// The engine's roles: the display by the window's presenter, the journal by `JournalSeance`,
// the surroundings by `Alentours`, the break panel by `PilotePanneau`.
class Veltora final : public QObject {
    Q_OBJECT
  public:
    explicit Veltora(const Environnement& env);
    ~Veltora() override;

    // Operations
    void toggle() { moteur_->toggle(); }
    void reset() { moteur_->reset(); }
    void skip() { moteur_->skip(); }
    void on_close();
    void quit_app();
    // The display is gone: the quit steps that touch only files, never a window or the bus.
    void quit_sans_ecran();
    void show_main();
    void save_config();
    // Colours of the current theme and phase on everything that shows.
    void apply_theme();
    void toggle_theme();
    void basculer_reglages();
    void cacher_reglages();

    // The parts, for the rest of the program and the tests.
    EtatMoteur etat() const { return moteur_->etat(); }
    Reglages& reglages() { return reglages_; }
    const Reglages& reglages() const { return reglages_; }
    JournalSeance& journal() { return journal_; }
    QWidget* fenetre() const;
    FenetrePrincipale* win() const { return win_.get(); }
    std::string theme_name() const { return nom_theme(reglages_); }
    bool bureau_actif() const { return moteur_->bureau_actif(); }
    Alentours& alentours() { return *alentours_; }
    PilotePanneau& pilote_panneau() { return *pilote_panneau_; }
    PiloteFlottant& flottant() { return *flottant_; }
    IntegrationSysteme& integration() { return *integration_; }
    Guet& guet() { return *guet_; }
    PiloteReglages& pilote_reglages() { return *pilote_reglages_; }

  private:
    void construire_fenetre();
    void on_shown();
    // What a closing record takes from the intention field and the break on screen.
    ContexteEntree contexte_entree() const;
    // The window keys of RACCOURCIS.
    void lier_raccourcis();
    // A setting changed: written at once; the views that show it follow.
    void reglage_change(const std::string& cle);

    Environnement env_;
    ConfigStore store_;
    Reglages reglages_;
    std::string ressources_;
    Catalogue contenus_;
    bool reduce_motion_ = false;
    std::unique_ptr<ServicesSysteme> services_;
    std::unique_ptr<Alentours> alentours_;
    // Read after the window's first picture, or sooner by whatever needs it.
    JournalSeance journal_;
    static constexpr int DELAI_JOURNAL_MS = 1000;
    std::unique_ptr<FenetrePrincipale> win_;
    std::unique_ptr<Presentateur> presentateur_;
    std::unique_ptr<Moteur> moteur_;
    std::unique_ptr<JourneeBureau> bureau_;
    std::unique_ptr<PilotePanneau> pilote_panneau_;
    std::unique_ptr<Guet> guet_;
    std::unique_ptr<PiloteFlottant> flottant_;
    std::unique_ptr<IntegrationSysteme> integration_;
    std::unique_ptr<PiloteReglages> pilote_reglages_;
    bool quitte_ = false;
};

} // namespace veltora
