// The rounded card that settings and panels fill with rows.
#pragma once

#include "controls/controle.h"
#include "controls/formes.h"
#include "themes/couleurs.h"

#include <QPointer>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace veltora {

// A container with a rounded card-coloured background. Owners add their rows to `lignes()`
// (inside `contenu()`, 1 px from each edge). The content does not paint a square fill of its own,
// so the rounded corners stay visible; rows and spacers are see-through unless they paint.
class Card : public Controle {
  public:
    static constexpr int RAYON = 18;

    Card(QWidget* parent, const Palette& theme);

    QWidget* contenu() const { return contenu_; }
    QVBoxLayout* lignes() const { return lignes_; }
    // A 1-px hairline across the card, 14 px from each side, in the separator colour.
    QWidget* separateur();
    // Empty space of that height across the card.
    QWidget* cale(int hauteur);
    // The surface around the card is `fond`, or the palette's bg; the accent is not used.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    QWidget* contenu_;
    QVBoxLayout* lignes_;
    std::vector<QPointer<QWidget>> separateurs_, cales_;
};

} // namespace veltora
