// The card of the "Pauses" tab that starts, follows and stops the seven-day programme.
#pragma once

#include "breaks/programme.h"
#include "window/reglages/carte_reglage.h"

#include <functional>
#include <optional>

class QLabel;

namespace veltora {

class LienTexte;
class Pilule;

class CarteDuProgramme : public CarteReglage {
  public:
    CarteDuProgramme(QWidget* parent, const Palette& theme, std::function<void()> basculer,
                     std::function<void()> ouvrir_site);
    // The texts of the moment; none hides the card (no programme ships).
    void remplir(const std::optional<CarteProgramme>& textes);
    // The pill's accent is the short break's colour.
    void apply_theme(const TeintesFenetre& t) override;

    QLabel* detail() const { return detail_; }
    QLabel* exercice() const { return exercice_; }
    Pilule* bouton() const { return bouton_; }

  private:
    QLabel *titre_, *detail_, *exercice_;
    Pilule* bouton_;
    LienTexte* site_;
};

} // namespace veltora
