// The colour-code card of the "Apparence" tab: each phase's colour, and a swatch grid to replace
// it; the whole window takes the new colour at once.
#pragma once

#include "core/fichiers.h"
#include "themes/teintes.h"
#include "window/reglages/carte_reglage.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace veltora {

class Nuancier;
class Pilule;

// In reading order.
inline constexpr std::array<const char*, 4> PHASES_CODE_COULEUR = {"work", "short", "long", "dej"};

// The user's colour map after choosing `couleur` for `phase`: the shipped colour of the theme
// removes the entry, any other sets it. A map that is not an object counts as empty.
Json couleurs_apres_choix(const Json& couleurs, const std::string& theme_name,
                          const std::string& phase, const std::string& couleur);

// A disc filling its square, outlined in the separator colour, on the card.
class DisqueCouleur : public QWidget {
  public:
    explicit DisqueCouleur(QWidget* parent);
    void afficher(const std::string& couleur, const Palette& theme);
    const std::string& couleur() const { return couleur_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::string couleur_;
    Palette theme_;
};

class CarteCouleurs : public CarteReglage {
  public:
    // `choisir` receives the colour clicked in the grid; `apres_ouverture` runs once the grid
    // opened or closed, for the window's height.
    CarteCouleurs(QWidget* parent, const Palette& theme,
                  std::function<void(const std::string&)> choisir,
                  std::function<void()> apres_ouverture);

    // Opens the grid for that phase, or closes it when it is already open for it.
    void ouvrir_nuancier(const std::string& phase);
    // Redraws the rows: each phase's colour from `t`, the pills in the running phase's accent.
    void apply_theme(const TeintesFenetre& t) override;
    void marquer(const std::optional<std::string>& couleur);

    const std::optional<std::string>& nuancier_phase() const { return nuancier_phase_; }
    QWidget* zone() const { return zone_; }
    Nuancier* nuancier() const { return nuancier_; }
    Pilule* modifier(int i) const { return modifier_[i]; }
    DisqueCouleur* disque(int i) const { return disques_[i]; }
    QLabel* texte_couleur(int i) const { return textes_[i]; }

  private:
    std::optional<std::string> nuancier_phase_;
    std::function<void()> apres_ouverture_;
    TeintesFenetre teintes_;
    QLabel *titre_, *note_entete_, *titre_zone_, *note_zone_;
    std::array<DisqueCouleur*, 4> disques_{};
    std::array<QLabel*, 4> libelles_{}, textes_{};
    std::array<Pilule*, 4> modifier_{};
    QWidget* zone_;
    Nuancier* nuancier_;
};

} // namespace veltora
