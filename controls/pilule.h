// The program's ordinary button: a text pill with round ends, in one of three tones.
#pragma once

#include "controls/controle.h"
#include "controls/formes.h"
#include "themes/couleurs.h"

#include <QFont>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace veltora {

// A text button with round ends. Tones: "accent" (accent fill, readable ink, hover changes
// nothing), "discret" (card fill, muted ink) and "neutre" or any other value (elevated fill, text
// ink); the last two mix their fill 12 % toward the text colour under the pointer. Its width is
// the text's plus 2 x MARGE, never less than its height. A press (not a release) runs `command`.
class Pilule : public Controle {
  public:
    static constexpr int HAUTEUR = 30;
    static constexpr int MARGE = 16;

    // A height of 0 means HAUTEUR. The font is the text family at `taille` points.
    Pilule(QWidget* parent, std::string texte, std::function<void()> command = {},
           const Palette& theme = palette_theme("dark"), std::string ton = "neutre",
           double taille = 11, int hauteur = 0);

    // Nothing when unchanged; otherwise measures again (resizes) and repaints.
    void set_texte(const std::string& texte);
    // Nothing when unchanged.
    void set_ton(const std::string& ton);
    // Accent replaced only when given (the palette's text at first); the surface under the pill
    // is `fond`, or the palette's bg when none is given.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);
    // Shows the label in another font (the floating timer's typeface choices), measuring again.
    void set_police(const QFont& f);
    void mesurer();

    const std::string& texte() const { return texte_; }
    const std::string& ton() const { return ton_; }
    int largeur() const { return largeur_; }
    int hauteur() const { return hauteur_; }
    const QFont& police() const { return police_; }

    // A button named by its text.
    Accessible accessible() const override;

    std::function<void()> command;

  protected:
    // Fill and ink of the tone, the hover mix included.
    std::pair<std::string, std::string> teintes() const;
    virtual int largeur_mesuree() const;
    void calculer() override;
    void peindre(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;

    std::string texte_;
    std::string ton_;
    QFont police_;
    int hauteur_;
    int largeur_ = 0;
    Forme forme_;
    QColor encre_;
};

} // namespace veltora
