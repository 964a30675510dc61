// Small pieces of the main window: coloured dots, labels in the program's text family, and the
// plain text links of the header.
#pragma once

#include "controls/controle.h"

#include <QLabel>
#include <functional>
#include <optional>
#include <string>

namespace veltora {

// A disc filling a `taille` x `taille` square, on the page's background. Without a colour only
// the background shows (the header's dot outside a break).
class Pastille : public Controle {
  public:
    Pastille(QWidget* parent, int taille, const Palette& theme);
    // The disc's colour, or none; the surface is the palette's bg.
    void apply_theme(const Palette& theme, std::optional<std::string> couleur);
    const std::optional<std::string>& couleur() const { return couleur_; }

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;

  private:
    int taille_;
    std::optional<std::string> couleur_;
    QColor disque_;
};

// A label in the text family at `taille` points.
QLabel* etiquette(QWidget* parent, const QString& texte, double taille, bool gras = false);
// Wraps a fixed text at `largeur` pixels at most: a shorter text keeps its own width.
void enrouler(QLabel* l, int largeur);

// The text as it wraps at `largeur` pixels in `f`: unchanged when it takes `lignes` lines at most,
// otherwise those lines joined by "\n", the last one cut with an ellipsis.
QString couper_lignes(const QString& texte, const QFont& f, int largeur, int lignes);
// Puts `texte` in `l` wrapped at its width, `lignes` lines at most; a text so cut is whole in
// the tooltip.
void texte_borne(QLabel* l, const QString& texte, int lignes);

// Ink and background of a label or a plain frame. The ink is set on the widget itself, so it
// survives a later change of its parent's colours.
void encrer(QWidget* w, const std::string& encre, const std::string& fond);

// A label that runs `command` when pressed with the first button.
class LienTexte : public QLabel {
  public:
    LienTexte(QWidget* parent, const QString& texte, double taille, std::function<void()> command);
    std::function<void()> command;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
};

} // namespace veltora
