// One tile of the check-in question "Qu'est-ce qui fatigue ?": a line icon and its label.
#pragma once

#include "controls/controle.h"
#include "controls/formes.h"
#include "themes/couleurs.h"

#include "controls/pictogrammes.h"

#include <QFont>
#include <functional>
#include <optional>
#include <string>

namespace veltora {

// One tile of the check-in question: line icon and label on a rounded fill. The chosen tile takes
// the accent with its readable ink; the others the card colour, mixed 8 % toward the text colour
// under the pointer. A press calls `choisir` with the key; the owner marks the chosen tile.
class CaseEtat : public Controle {
  public:
    static constexpr int HAUTEUR = 62;
    static constexpr int RAYON = 14;
    static constexpr int ICONE = 22;

    CaseEtat(QWidget* parent, std::string cle, std::string libelle, std::string icone,
             std::function<void(const std::string&)> choisir, const Palette& theme, int largeur);

    // Chosen flag, and the accent when given.
    void marquer(bool choisie, std::optional<std::string> accent = std::nullopt);
    // Accent replaced only when given (the palette's text at first); surface `fond`, or bg.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);

    const std::string& cle() const { return cle_; }
    bool choisie() const { return choisie_; }
    QSize sizeHint() const override { return {largeur_, HAUTEUR}; }

    // A tile named by its label, selected while chosen; a press calls `choisir`.
    Accessible accessible() const override;

    std::function<void(const std::string&)> choisir;

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    std::string cle_, libelle_, icone_;
    int largeur_;
    bool choisie_ = false;
    QFont police_;
    Forme forme_;
    QColor encre_;
};

} // namespace veltora
