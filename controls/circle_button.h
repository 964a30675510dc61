// The round button that carries the window's main actions.
#pragma once

#include "controls/controle.h"
#include "controls/pictogrammes.h"
#include "themes/couleurs.h"

#include <functional>
#include <optional>
#include <string>

namespace veltora {

// A filled disc `diametre` pixels square with a pictogram. Its fill lightens under the pointer and
// darkens while pressed, both levels easing over DUREE in 16 ms steps on `timers`. A release runs
// `command` when the press level was above 0.2 at that moment, so a release within 16 ms of the
// press does nothing unless motion is reduced (levels then jump). Draws nothing before the first
// apply_theme. Assistive technologies read it as a button named after its pictogram ("Lecture",
// "Pause", "Suivant", "Reset", "Agrandir") unless its owner names it after its caption.
class CircleButton : public Controle {
  public:
    static constexpr double DUREE = 0.13;

    CircleButton(QWidget* parent, Timers& timers, const Clock& clock, std::string glyphe,
                 std::function<void()> command, const Palette& theme, bool primary = false,
                 int diametre = 56);

    // Changes the pictogram; repaints only when the name differs.
    void set_glyphe(const std::string& glyphe);
    // Palette, phase colour (replaced only when given; "#ff7d63" at first) and the surface under
    // the button (the palette's bg unless given).
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);
    // Copied from the system preference at each theme application.
    void set_reduce_motion(bool oui);

    const std::string& glyphe() const { return glyphe_; }
    double melange() const { return melange_; }
    double appui() const { return appui_; }
    bool anime() const { return anim_.en_cours(); }
    const QColor& remplissage() const { return remplissage_; }
    const QColor& encre() const { return encre_; }

    Accessible accessible() const override;

    std::function<void()> command;

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

  private:
    void animer(std::optional<double> melange, std::optional<double> appui);

    std::string glyphe_;
    bool primary_;
    int d_;
    bool themed_ = false;
    bool reduce_motion_ = false;
    double melange_ = 0, appui_ = 0;
    bool dehors_ = false; // pointer dragged out while pressed
    Transition anim_;

    QColor remplissage_, encre_;
    QRectF disque_;
    double unite_ = 0;
};

} // namespace veltora
