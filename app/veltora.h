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
#include "window/sur_export.h"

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
struct CartesReglages;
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
    // The export link's action; nothing when the user cancelled, else the link's new text.
    std::optional<IssueExport> sur_export();

    // Office mode: the settings' office fields and switches land here.
    void on_bureau_changed(const std::string& cle, const std::string& texte) {
        bureau_->on_bureau_changed(cle, texte);
    }
    void changer_mode_bureau(bool actif) { basculer_bureau(actif); }
    void quitter_mode_bureau() { basculer_bureau(false); }

    // The settings cards: statistics, programme, voice, colour code, shortcuts and help.
    void refresh_stats();
    void basculer_programme();
    void refresh_programme();
    // The system voice ("") first, then the French voices; asked once per run.
    const std::vector<std::string>& liste_voix();
    void voix_suivante();
    void essayer_voix();
    void refresh_voix();
    void refresh_code_couleur();
    void ouvrir_nuancier(const std::string& phase);
    void choisir_couleur_phase(const std::string& couleur);
    void ouvrir_lien(const std::string& adresse);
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

    // ---- Settings view, rhythms, office views and intention
    void montrer_groupe(const std::string& cle);
    void ajuster_duree(const std::string& cle, int pas);
    void refresh_durees();
    void lock_settings(bool verrou);
    bool durees_verrouillees() const { return durees_verrouillees_; }
    // A switch flipped by the user: stored, saved, then its immediate effect.
    void on_switch(const std::string& cle, bool on);
    // The same from a command (a key); an absent value counts as on.
    void toggle_option(const std::string& cle);
    void appliquer_rythme(std::size_t index);
    void enregistrer_favori();
    void oublier_favori(std::size_t index_favori);
    void renommer_favori(std::size_t index_favori, const std::string& texte);
    void refresh_rythmes();
    void refresh_favoris();
    void ajuster_rapide(int pas);
    void refresh_rapide();
    void basculer_bureau(bool on);
    void montre_bureau(bool on);
    void refresh_bandeau_bureau();
    void peindre_badge_bureau();
    void ouvrir_horaires_bureau();
    std::string intention_texte() const;
    // The settings view's cards, made at the first call.
    const CartesReglages& cartes_reglages();

  private:
    void construire_reglages();
    // The settings view's cards, made the first time the view is asked for: most sessions
    // never open it.
    void construire_cartes_reglages();
    void preparer_reglages();
    bool reglages_prets_ = false;
    // Whether the durations are locked by a running phase, for cards made later.
    bool verrou_ = false;
    bool durees_verrouillees_ = false;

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
    std::optional<std::vector<std::string>> liste_voix_;
    bool quitte_ = false;
};

} // namespace veltora
