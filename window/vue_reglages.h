// The settings view: a row of six tabs and, under it, only the cards of the chosen tab. The cards
// themselves are added by the features that own them.
#pragma once

#include "controls/onglets_reglages.h"
#include "themes/teintes.h"

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QVBoxLayout;

namespace veltora {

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
    void apply_theme(const TeintesFenetre& t);

    const std::string& groupe_actif() const { return groupe_actif_; }
    OngletsReglages* onglets() const { return onglets_; }
    // The places of a tab's cards (each card inside its place), in order.
    const std::vector<QWidget*>& cartes(const std::string& cle) const;

    // Cards that follow the colours register here; each runs at every apply_theme.
    void suivre_theme(std::function<void(const TeintesFenetre&)> f) {
        themes_.push_back(std::move(f));
    }

    // Runs after the cards shown changed, so that the window follows its new content.
    std::function<void()> apres_changement;

  private:
    void inserer(const std::string& cle, QWidget* carte, int rang);
    OngletsReglages* onglets_;
    QWidget* zone_;
    QVBoxLayout* pile_cartes_;
    std::map<std::string, std::vector<QWidget*>> groupes_reglages_;
    std::map<QWidget*, int> rangs_; // each place's rank in its tab
    std::string groupe_actif_;
    std::vector<std::function<void(const TeintesFenetre&)>> themes_;
};

} // namespace veltora
