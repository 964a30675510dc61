// The slider: a thin rail with a full round knob, always visible.
#pragma once

#include "controls/controle.h"
#include "controls/formes.h"
#include "themes/couleurs.h"

#include <functional>
#include <optional>
#include <string>

namespace veltora {

// A thin rail with a round knob, HAUTEUR high. The pointer (press or drag) sets the value, snapped
// to multiples of `pas` counted from 0 and kept within the range; `command` is called once per
// distinct value. A layout width above 10 px becomes its width; a smaller one is ignored.
class Curseur : public Controle {
  public:
    static constexpr int HAUTEUR = 20;
    static constexpr int RAIL = 4;
    static constexpr int BILLE = 10;

    Curseur(QWidget* parent, int mini, int maxi, double valeur, std::function<void(int)> command,
            const Palette& theme, int largeur = 200, double pas = 1);

    // Whole number within the range; repaints if it changed; never calls `command`.
    void set(double valeur);
    // Accent (the palette's text at first) replaced when given; surface `fond`, or card.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);

    // The value a pointer at x would give.
    int valeur_en(double x) const;
    int valeur() const { return valeur_; }
    int pas() const { return pas_; }
    int largeur() const { return largeur_; }
    QSize sizeHint() const override { return {largeur_, HAUTEUR}; }

    // A slider whose value a screen reader sets as the pointer does: snapped, kept within the
    // range, `command` called when it changes. Its owner names it.
    Accessible accessible() const override;
    std::optional<ValeurAccessible> valeur_accessible() const override;
    void regler(double valeur);

    std::function<void(int)> command;

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void depuis_pointeur(double x);
    int accrocher(double v) const;
    void changer(int v);
    double x0() const { return BILLE + 1; }
    double x1() const { return largeur_ - (BILLE + 1); }

    int mini_, maxi_, pas_, valeur_;
    int largeur_;
    Forme piste_;
    QPolygonF plein_;
    double cx_ = 0;
    QColor couleur_accent_, couleur_carte_, couleur_filet_;
};

} // namespace veltora
