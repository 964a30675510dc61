// The application object: owns the settings, the engine and the windows, wires them together
// and keeps the operations the program is known by. The rules live in the units it composes.
#pragma once

#include "app/environnement.h"
#include "breaks/catalogue.h"
#include "core/config.h"
#include "core/journal.h"
#include "core/mode_bureau.h"
#include "core/moteur.h"
#include "platform/shared/barre.h"
#include "platform/shared/element_barre.h"
#include "platform/shared/raccourci_global.h"
#include "platform/shared/veille_fichier.h"
#include "window/sur_export.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QWidget;

namespace veltora {

class CarteAide;
class CarteBienvenue;
class CarteBureau;
class CarteCollection;
class CarteCouleurs;
class CarteDuProgramme;
class CarteDurees;
class CarteFavoris;
class CarteRaccourcis;
class CarteStats;
class CarteVoix;
class EtatPause;
class FenetrePrincipale;
class ControlStrip;
class CarteFlottant;
class Overlay;
class PanneauPause;
class Presentateur;
class Switch;
class Telecommande;
class ScreenGlow;
struct TeintesFenetre;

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
    // The one-second watch: a second launch's signal, the office day's moving block, absence.
    // It runs only while something it serves is active; a running phase's tick does its work.
    void veille_signal();
    void mesurer_absence();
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

    // Outputs to the system.
    void notify(const std::string& message, const std::string& titre = APP_NAME);
    void speak(const std::string& texte);
    void play_sound(Phase phase_finie);
    void raise_window();
    void alert(Phase phase_finie, bool rattrapage = false) override;
    void set_awake(bool on) override;
    void stop_glow() override;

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
    bool journal_lu() const { return journal_lu_; }
    CarteStats* carte_stats() {
        preparer_reglages();
        return cartes_.stats;
    }
    CarteDuProgramme* carte_programme() {
        preparer_reglages();
        return cartes_.programme;
    }
    CarteVoix* carte_voix() {
        preparer_reglages();
        return cartes_.voix;
    }
    CarteCouleurs* carte_couleurs() {
        preparer_reglages();
        return cartes_.couleurs;
    }
    CarteRaccourcis* carte_raccourcis() {
        preparer_reglages();
        return cartes_.raccourcis;
    }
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
    const Historique& historique() {
        charger_journal();
        return journal_.historique();
    }
    // One more try for journal entries whose write failed during the session.
    void sauver_journal_en_attente() { journal_.sauver_en_attente(); }
    QWidget* fenetre() const;
    FenetrePrincipale* win() const { return win_.get(); }
    std::string theme_name() const { return reglages_.get(CLE_DARK) ? "dark" : "light"; }
    bool bureau_actif() const { return moteur_->bureau_actif(); }
    PanneauPause* panneau() const { return panneau_; }
    EtatPause* etat_pause() const { return etat_pause_.get(); }
    CarteBienvenue* bienvenue() const { return bienvenue_; }
    // The glow's colour at a phase change: the new phase's, or muted once the series or the
    // office day is over.
    std::string couleur_alerte() const;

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
    void refresh_toggles();
    const std::map<std::string, Switch*>& switches() {
        preparer_reglages();
        return switches_;
    }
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
    CarteDurees* carte_durees() {
        preparer_reglages();
        return carte_durees_;
    }
    CarteFavoris* carte_favoris() {
        preparer_reglages();
        return carte_favoris_;
    }
    CarteBureau* carte_bureau() {
        preparer_reglages();
        return carte_bureau_;
    }
    // Services other features bring (floating timer, global shortcut, menu-bar item, Dock mode):
    // each is told the new value of its setting.
    std::function<void(bool)> sur_overlay, sur_raccourci_global, sur_menubar, sur_discret_barre;

  private:
    void construire_reglages();
    // The settings view's cards, made the first time the view is asked for: most sessions
    // never open it.
    void construire_cartes_reglages();
    void preparer_reglages();
    bool reglages_prets_ = false;
    // Whether the durations are locked by a running phase, for cards made later.
    bool verrou_ = false;
    CarteDurees* carte_durees_ = nullptr;
    CarteFavoris* carte_favoris_ = nullptr;
    CarteBureau* carte_bureau_ = nullptr;
    std::map<std::string, Switch*> switches_;
    bool durees_verrouillees_ = false;

  private:
    void construire_fenetre();
    void verifier_signal();
    void surveiller_maison();
    bool veille_utile() const;
    void armer_veille();
    // After each display update: the watch's work while a phase runs, and the watch re-armed
    // when the timer has stopped.
    void apres_affichage();
    // The floating timer, its keys, its settings card and what follows its settings.
    void construire_flottant();
    void construire_carte_flottant();
    void reglage_flottant(const std::string& cle);
    void on_shown();
    // What a closing record takes from the intention field and the break on screen.
    ContexteEntree contexte_entree() const;
    // Everything computed from the journal, after each write.
    void rafraichir_stats() { refresh_stats(); }
    // The settings cards, built into their tabs, and the window keys of RACCOURCIS.
    void construire_cartes();
    void lier_raccourcis();
    void theme_cartes(const TeintesFenetre& t);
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

    // PanneauMoteur: the guided break on screen, and the welcome card.
    void construire_panneau();
    void maj_panneau_pause() override;
    bool panneau_visible() const override;
    // Every display refresh: the countdown in the header only matters while it can be seen.
    void entete_panneau() override;
    void bouton_passer_panneau() override;
    void maj_entete();

    Environnement env_;
    ConfigStore store_;
    Reglages reglages_;
    std::string ressources_;
    Catalogue contenus_;
    bool reduce_motion_ = false;
    std::unique_ptr<ServicesSysteme> services_;
    std::unique_ptr<ScreenGlow> glow_;
    Journal journal_;
    // The journal is read after the window's first picture, or sooner by whatever needs it.
    void charger_journal();
    bool journal_lu_ = false;
    static constexpr int DELAI_JOURNAL_MS = 1000;
    std::unique_ptr<FenetrePrincipale> win_;
    std::unique_ptr<Presentateur> presentateur_;
    std::unique_ptr<Moteur> moteur_;
    std::unique_ptr<JourneeBureau> bureau_;
    std::unique_ptr<EtatPause> etat_pause_;
    PanneauPause* panneau_ = nullptr;     // owned by the home view
    CarteBienvenue* bienvenue_ = nullptr; // owned by the home view
    struct {
        CarteStats* stats = nullptr;
        CarteCollection* collection = nullptr;
        CarteDuProgramme* programme = nullptr;
        CarteVoix* voix = nullptr;
        CarteCouleurs* couleurs = nullptr;
        CarteRaccourcis* raccourcis = nullptr;
        CarteAide* aide = nullptr;
    } cartes_;
    std::optional<std::vector<std::string>> liste_voix_;
    Timers::Id veille_id_ = 0;
    std::unique_ptr<VeilleFichier> surveillance_;
    std::unique_ptr<Telecommande> telecommande_;
    std::unique_ptr<Overlay> overlay_;
    std::unique_ptr<ControlStrip> strip_;
    Timers::Id poll_id_ = 0;
    CarteFlottant* carte_flottant_ = nullptr;
    bool quitte_ = false;

    // ---- The status item (menu bar or tray), its command queue and the global shortcut
  public:
    // Creates or removes the item; without a place for it, `menubar` turns off.
    void set_menubar(bool on);
    // Lives in the menu bar only (no Dock icon) when `discret_barre` is on.
    void appliquer_mode_discret();
    void basculer_fenetre_depuis_barre();
    // Shows the current countdown on the item; nothing when it did not change.
    void refresh_barre();
    ElementBarre* menubar() const { return menubar_.get(); }
    RaccourciSysteme* raccourci() const { return raccourci_.get(); }
    FileBarre& file_barre() { return *file_barre_; }

  private:
    void construire_barre();
    void fermer_barre();
    void basculer_fenetre();
    std::unique_ptr<FileBarre> file_barre_;
    std::unique_ptr<ElementBarre> menubar_;
    std::unique_ptr<RaccourciSysteme> raccourci_;
    Timers::Id raccourci_id_ = 0;
};

} // namespace veltora
