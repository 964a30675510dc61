// The program's ordinary buttons (pills, in three tones), the rhythm pill, the rounded card that
// settings and panels fill with rows, and the header link pill with its line icon.
#pragma once

#include "controls/controle.h"
#include "controls/formes.h"
#include "themes/couleurs.h"

#include <QFont>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QVBoxLayout;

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

// A taller pill showing a rhythm's name over its work and break minutes, each number in its
// phase colour (all in the ink in the "accent" tone).
class PiluleRythme : public Pilule {
  public:
    static constexpr int HAUTEUR = 48;

    PiluleRythme(QWidget* parent, std::string nom, int travail, int pause, bool fourni,
                 std::function<void()> command, const Palette& theme, std::string ton = "neutre");

    // As Pilule's; a (work, break) colour pair, when given, recolours the numbers.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt,
                     std::optional<std::pair<std::string, std::string>> phases = std::nullopt);

    const std::string& nom() const { return texte_; }
    int travail() const { return travail_; }
    int pause() const { return pause_; }
    bool fourni() const { return fourni_; }

  protected:
    int largeur_mesuree() const override;
    void calculer() override;
    void peindre(QPainter& p) override;

  private:
    int travail_, pause_;
    bool fourni_;
    std::string couleur_travail_ = "#d0312a";
    std::string couleur_pause_ = "#237e4d";
    QFont police_nom_, police_nombres_;
    struct Run {
        QString texte;
        double x;
        QColor couleur;
    };
    std::vector<Run> runs_;
};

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
    Forme forme_;
};

// Draws the header link's gear ("roue") or house ("maison"), about 14 px across; any other name
// draws nothing.
void dessiner_glyphe_lien(QPainter& p, const std::string& nom, double cx, double cy,
                          const QColor& couleur);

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
