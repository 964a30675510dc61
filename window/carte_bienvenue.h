// The welcome card of the very first start: three steps that explain the program, shown above
// the timer columns until the user finishes or dismisses them, then never again.
#pragma once

#include "core/config.h"
#include "themes/teintes.h"

#include <QWidget>
#include <array>
#include <functional>

class QLabel;

namespace veltora {

class Card;
class Pilule;

struct EtapeAccueil {
    const char* titre;
    const char* texte;
};
extern const std::array<EtapeAccueil, 3> ACCUEIL;

class CarteBienvenue : public QWidget {
  public:
    CarteBienvenue(QWidget* parent, Reglages& reglages, const Palette& theme);

    // Shows the first step unless the tour was already seen.
    void montrer_accueil();
    void refresh_accueil();
    void accueil_avancer();
    void accueil_fermer();
    void apply_theme(const TeintesFenetre& t);

    int accueil_etape() const { return etape_; }
    QLabel* titre() const { return titre_; }
    QLabel* compteur() const { return compteur_; }
    Pilule* suivant() const { return suivant_; }

    // The window's height follows the card.
    std::function<void()> ajuster_hauteur;

  private:
    Reglages& reglages_;
    int etape_ = 0;
    Card* carte_;
    QLabel *titre_, *texte_, *compteur_;
    QWidget* ligne_;
    Pilule *passer_, *suivant_;
};

} // namespace veltora
