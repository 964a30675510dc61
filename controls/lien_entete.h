// The header's pill link with its line icon, which opens the settings and leads back home.
#pragma once

#include "controls/controle.h"
#include "controls/formes.h"
#include "themes/couleurs.h"

#include <QFont>
#include <functional>
#include <optional>
#include <string>

namespace veltora {

// The header's pill link: icon and bold text in the accent, on a card-coloured pill that mixes 8 %
// toward the accent under the pointer. Pointing-hand cursor; a press runs `command`.
class LienEntete : public Controle {
  public:
    static constexpr int HAUTEUR = 26;
    static constexpr int MARGE = 12;
    static constexpr int ECART_ICONE = 20;

    LienEntete(QWidget* parent, std::string texte, std::string icone, std::function<void()> command,
               const Palette& theme);

    // Stores the text, and the icon when given; always measures again.
    void set_texte(const std::string& texte, std::optional<std::string> icone = std::nullopt);
    // Accent and surface replaced only when given (unlike Pilule, the surface stays otherwise).
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);

    const std::string& texte() const { return texte_; }
    const std::string& icone() const { return icone_; }
    int largeur() const { return largeur_; }

    // A button named by its text ("Réglages", "Accueil").
    Accessible accessible() const override;

    std::function<void()> command;

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    void mesurer();

    std::string texte_, icone_;
    QFont police_;
    int largeur_ = 0;
    Forme forme_;
    QColor encre_;
};

} // namespace veltora
