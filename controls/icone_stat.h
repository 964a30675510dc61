// A statistics icon of the statistics card, beside its figure.
#pragma once

#include "controls/controle.h"
#include "controls/pictogrammes.h"
#include "themes/couleurs.h"

#include <optional>
#include <string>

namespace veltora {

// A 22 x 22 statistics icon in the muted colour, on the card.
class IconeStat : public Controle {
  public:
    IconeStat(QWidget* parent, std::string nom, const Palette& theme);
    // Ink is the palette's muted; surface `fond`, or card.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;

  private:
    std::string nom_;
    QColor encre_;
};

} // namespace veltora
