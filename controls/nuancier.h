// The swatch grid: the fourteen colours of NUANCIER as round swatches, seven to a row.
#pragma once

#include "controls/controle.h"
#include "themes/couleurs.h"

#include <QRectF>
#include <functional>
#include <optional>
#include <string>

namespace veltora {

// The fourteen swatches of NUANCIER, seven to a row, 26 px discs 8 px apart, each outlined in the
// separator colour (so a white swatch shows on a white card); the chosen one carries a ring in its
// readable ink. A press on a swatch (its square box, borders included) calls `choisir`.
class Nuancier : public Controle {
  public:
    static constexpr int TAILLE = 26;
    static constexpr int ECART = 8;
    static constexpr int PAR_RANGEE = 7;

    Nuancier(QWidget* parent, std::function<void(const std::string&)> choisir, const Palette& theme,
             std::optional<std::string> choix = std::nullopt);

    // Repaints only when the choice differs.
    void marquer(std::optional<std::string> couleur);
    // Surface `fond`, or the palette's card; no accent.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);

    // The swatch whose box holds the point, or nothing in a gap.
    std::optional<std::string> couleur_en(QPointF pt) const;
    static QRectF boite(int i);
    const std::optional<std::string>& choix() const { return choix_; }

    // A list whose parts are the swatches, named by their colour; the chosen one is selected.
    Accessible accessible() const override;
    std::vector<Accessible> parties_accessibles() const override;

    std::function<void(const std::string&)> choisir;

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    std::optional<std::string> choix_;
    QColor filet_;
    int anneau_ = -1;
    QColor encre_anneau_;
};

} // namespace veltora
