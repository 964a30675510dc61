// The break and settings screens' drawn pieces: the illustration frame with rounded corners, the
// check-in tiles and their line icons, the swatch grid, and the statistics icons.
#pragma once

#include "controls/controle.h"
#include "controls/formes.h"
#include "themes/couleurs.h"

#include <QFont>
#include <QPixmap>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veltora {

// Shows a picture with its four corners rounded (radius up to 14) by painting them over in the
// surrounding colour. Without a picture it is an empty 1 x 1 widget.
class ImageArrondie : public Controle {
  public:
    static constexpr int RAYON = 14;

    ImageArrondie(QWidget* parent, const std::string& fond);

    // Keeps the picture (as long as it is shown) and takes its size.
    void montrer(const QPixmap& image);
    void apply_fond(const std::string& fond);

    // Corner radius for a picture of l x h: 0 when it would be below 2.
    static int rayon_pour(int l, int h);
    const QPixmap& image() const { return image_; }

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;

  private:
    QPixmap image_;
    std::string fond_couleur_;
    std::vector<QPolygonF> coins_;
};

// Icon of each check-in key; an unknown key takes "bien".
const std::map<std::string, std::string>& ICONES_ETATS();
std::string icone_etat(const std::string& cle);

// Draws the check-in icon "yeux", "nuque", "dos", "poignets", "tete", "energie", "moral" or
// "bien" about (cx, cy), 22 px across; any other name draws nothing.
void dessiner_icone_etat(QPainter& p, const std::string& nom, double cx, double cy,
                         const QColor& couleur);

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

// Draws the statistics icon "sessions", "temps", "pause" or "passee" on a 22 x 22 area whose
// top-left corner is the painter's origin; any other name draws nothing.
void dessiner_icone_stat(QPainter& p, const std::string& nom, const QColor& couleur);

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
