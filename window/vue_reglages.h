// The settings view: a row of six tabs and, under it, only the cards of the chosen tab. It builds
// its own cards the first time it is asked to, and gives each the window's colours.
#pragma once

#include "controls/onglets_reglages.h"
#include "core/config.h"
#include "core/seams.h"
#include "themes/teintes.h"
#include "tracking/statistiques.h"
#include "window/sur_export.h"

#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace veltora {

class CarteAide;
class CarteBureau;
class CarteCollection;
class CarteCouleurs;
class CarteDuProgramme;
class CarteDurees;
class CarteFavoris;
class CarteOptions;
class CarteRaccourcis;
class CarteReglage;
class CarteStats;
class CarteVoix;
class Switch;

// What the cards do with the user's presses, and what they read from the rest of the program.
struct ActionsCartes {
    std::function<void(const std::string& cle, int pas)> ajuster_duree;
    // A switch of the alert cards flipped by the user.
    std::function<void(Cle<bool>, bool)> basculer_option;
    // Ties the autostart row's switch to the system's entry.
    std::function<void(Switch*)> lier_demarrage;
    std::function<void()> enregistrer_favori;
    std::function<void(std::size_t)> oublier_favori;
    std::function<void(std::size_t, const std::string&)> renommer_favori;
    std::function<void(bool)> basculer_bureau;
    std::function<void(const std::string& cle, const std::string& texte)> champ_bureau;
    std::function<ResumeJournal()> resumer;
    std::function<std::optional<IssueExport>()> exporter;
    // None when no programme ships: the tab then holds the collection alone.
    std::function<void()> basculer_programme;
    std::function<void()> voix_suivante, essayer_voix, avant_voix;
    std::function<void(const std::string&)> choisir_couleur;
    // The colour grid opened or closed: the window's height follows.
    std::function<void()> apres_nuancier;
    std::function<void(const std::string&)> ouvrir_lien;
    // Whether Control + Alt + P is to be bound in the desktop's settings, for it works not here.
    std::function<bool()> raccourci_a_lier;
    std::string courriel, site;
};

// The cards the view built, for those that fill them.
struct CartesReglages {
    CarteDurees* durees = nullptr;
    CarteFavoris* favoris = nullptr;
    CarteBureau* bureau = nullptr;
    std::array<CarteOptions*, 3> options{};
    CarteStats* stats = nullptr;
    CarteCollection* collection = nullptr;
    CarteDuProgramme* programme = nullptr;
    CarteVoix* voix = nullptr;
    CarteCouleurs* couleurs = nullptr;
    CarteRaccourcis* raccourcis = nullptr;
    CarteAide* aide = nullptr;
    // The alert cards' switches of settings, by key name.
    std::map<std::string, Switch*> switches;
};

// Tab keys and labels, in order.
const OngletsReglages::Sections& SECTIONS();

// Every card by name, with its tab: a tab shows its cards in this order, whatever the order in
// which the features that own them add them.
struct PlaceCarte {
    const char* nom;
    const char* onglet;
};
const std::vector<PlaceCarte>& PLACES_CARTES();

class VueReglages : public QWidget {
  public:
    static constexpr int ESPACE_HAUT = 14;   // above the view, under the header
    static constexpr int ESPACE_CARTES = 16; // between the tabs and the card zone
    static constexpr int ECART_CARTES = 12;  // above each card

    VueReglages(QWidget* parent, const Palette& theme);

    // Shows the cards of that tab only and marks it; an unknown key changes nothing.
    void montrer_groupe(const std::string& cle);
    // Puts a card at the end of a tab's list (shown at once when that tab is active).
    void ajouter_carte(const std::string& cle, QWidget* carte);
    // Puts a named card of PLACES_CARTES in its tab, at its place among the cards already there.
    void placer_carte(const std::string& nom, QWidget* carte);
    // Makes every card of PLACES_CARTES but the floating timer's, each in its place; once.
    void construire_cartes(Timers& timers, const Clock& clock, Reglages& reglages,
                           ActionsCartes actions);
    const CartesReglages& cartes_reglages() const { return cartes_reglages_; }
    bool cartes_construites() const { return !a_teindre_.empty(); }
    void apply_theme(const TeintesFenetre& t);

    const std::string& groupe_actif() const { return groupe_actif_; }
    OngletsReglages* onglets() const { return onglets_; }
    // The places of a tab's cards (each card inside its place), in order.
    const std::vector<QWidget*>& cartes(const std::string& cle) const;

    // Runs after the cards shown changed, so that the window follows its new content.
    std::function<void()> apres_changement;

  private:
    void inserer(const std::string& cle, QWidget* carte, int rang);
    void placer(const std::string& nom, CarteReglage* carte);
    OngletsReglages* onglets_;
    QWidget* zone_;
    QVBoxLayout* pile_cartes_;
    std::map<std::string, std::vector<QWidget*>> groupes_reglages_;
    std::map<QWidget*, int> rangs_; // each place's rank in its tab
    std::string groupe_actif_;
    CartesReglages cartes_reglages_;
    std::vector<CarteReglage*> a_teindre_;
};

} // namespace veltora
