// The "Mes rythmes" card of the "Minuteur" tab: the user's saved rhythms, renamed in place.
#pragma once

#include "window/reglages/carte_reglage.h"

#include "core/fichiers.h"

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace veltora {

class Pilule;

class CarteFavoris : public CarteReglage {
  public:
    CarteFavoris(QWidget* parent, const Palette& theme);
    // Rebuilds the list from the settings.
    void rafraichir(const Json& cfg);
    void apply_theme(const TeintesFenetre& t) override;
    const std::vector<QLineEdit*>& champs() const { return champs_; }
    const std::vector<Pilule*>& retirer() const { return retirer_; }
    Pilule* enregistrer() const { return enregistrer_; }

    // Receives the row's index and the whole new text at each user edit. The index is the position
    // in the array given to the last rafraichir. Like the two callbacks below, it may be left
    // empty.
    std::function<void(std::size_t, const std::string&)> sur_renommer;
    std::function<void(std::size_t)> sur_oublier;
    std::function<void()> sur_enregistrer;

  private:
    void teindre_liste();
    QLabel *titre_, *texte_;
    QWidget* liste_;
    QVBoxLayout* pile_;
    Pilule* enregistrer_;
    std::vector<QWidget*> lignes_;
    // `champs_`, `minutes_` and `retirer_` run parallel to `lignes_`: one index is one saved
    // rhythm in all four.
    std::vector<QLineEdit*> champs_;
    std::vector<QLabel*> minutes_;
    std::vector<Pilule*> retirer_;
    // Set only while the placeholder line is shown, when the row vectors are empty.
    QLabel* vide_ = nullptr;
    Palette theme_;
    std::string accent_;
};

} // namespace veltora
