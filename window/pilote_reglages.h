// What the settings view and the right column do with the settings: durations and the quick
// rail, rhythms and favourites, office mode's views, the alert switches, and the statistics,
// programme, voice and colour cards. The cards are built the first time the view is asked for.
#pragma once

#include "core/config.h"
#include "core/seams.h"
#include "window/sur_export.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace veltora {

class Alentours;
class FenetrePrincipale;
class IntegrationSysteme;
class JournalSeance;
class JourneeBureau;
class Moteur;
class Presentateur;
class ServicesSysteme;
class VueReglages;
struct Catalogue;
struct CartesReglages;

class PiloteReglages {
  public:
    struct Liens {
        // Colours of the current theme and phase on everything that shows.
        std::function<void()> apply_theme;
        // The floating timer's card, in the view being built.
        std::function<void(VueReglages&)> construire_carte_flottant;
    };
    struct Contexte {
        FenetrePrincipale& win;
        Presentateur& presentateur;
        Reglages& reglages;
        ServicesSysteme& services;
        Alentours& alentours;
        JournalSeance& journal;
        const Catalogue& contenus;
        const Clock& clock;
        Timers& timers;
        std::string maison;
        bool mouvement_reduit = false;
        // The desktop binds the global shortcut (a Wayland session): the card says how when
        // the program could not.
        bool raccourci_par_le_bureau = false;
    };
    PiloteReglages(Contexte c, Liens liens);
    PiloteReglages(const PiloteReglages&) = delete;
    PiloteReglages& operator=(const PiloteReglages&) = delete;

    // The engine, office mode and the desktop integration, once they exist.
    void brancher(Moteur& moteur, JourneeBureau& bureau, IntegrationSysteme& integration);

    // The settings view's cards, made at the first call.
    const CartesReglages& cartes_reglages();
    void montrer_groupe(const std::string& cle);

    void ajuster_duree(const std::string& cle, int pas);
    void refresh_durees();
    void lock_settings(bool verrou);
    bool durees_verrouillees() const { return durees_verrouillees_; }
    void ajuster_rapide(int pas);
    void refresh_rapide();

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

    // Office mode: the settings' office fields and switches land here.
    void on_bureau_changed(const std::string& cle, const std::string& texte);
    void basculer_bureau(bool on);
    void quitter_mode_bureau() { basculer_bureau(false); }
    void montre_bureau(bool on);
    void refresh_bandeau_bureau();
    void peindre_badge_bureau();
    void ouvrir_horaires_bureau();

    std::string intention_texte() const;

    void refresh_stats();
    // The export link's action; nothing when the user cancelled, else the link's new text.
    std::optional<IssueExport> sur_export();
    void basculer_programme();
    void refresh_programme();
    // The system voice ("") first, then the French voices; asked once per run.
    const std::vector<std::string>& liste_voix();
    void voix_suivante();
    void essayer_voix();
    void refresh_voix();
    void ouvrir_nuancier(const std::string& phase);
    void choisir_couleur_phase(const std::string& couleur);

  private:
    void construire_colonne();
    void construire_cartes();
    void preparer();
    // A reset after the durations changed, with the countdown in the title at once, as when the
    // window shows.
    void remettre_et_montrer();
    bool en_marche() const;
    std::string phase_courante() const;
    std::string theme() const;

    Contexte c_;
    Liens liens_;
    Moteur* moteur_ = nullptr;
    JourneeBureau* bureau_ = nullptr;
    IntegrationSysteme* integration_ = nullptr;
    bool prets_ = false;
    // Whether the durations are locked by a running phase, for cards made later.
    bool verrou_ = false;
    bool durees_verrouillees_ = false;
    std::optional<std::vector<std::string>> liste_voix_;
};

} // namespace veltora
