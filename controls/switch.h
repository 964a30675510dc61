// The sliding on/off switch of the settings rows and the office mode.
#pragma once

#include "controls/controle.h"
#include "controls/formes.h"
#include "themes/couleurs.h"

#include <functional>
#include <optional>
#include <string>

namespace veltora {

// A knob sliding along a rounded rail, 46 x 27, on a card. The rail fades from `elevated` (off) to
// the accent (on) as the knob moves; the knob slides over DUREE in 16 ms steps, or jumps with
// reduced motion. A press flips the state and calls `command` with the new one.
class Switch : public Controle {
  public:
    static constexpr int L = 46;
    static constexpr int H = 27;
    static constexpr double DUREE = 0.16;

    // Accent "#34c759" when none is given.
    Switch(QWidget* parent, Timers& timers, const Clock& clock, bool etat,
           std::function<void(bool)> command, const Palette& theme,
           std::optional<std::string> accent = std::nullopt);

    // Shows another state without calling `command`; nothing when unchanged.
    void set(bool etat);
    // What a press does: `set` the opposite state, then `command`. Owners bind their row's labels
    // to it so the whole row toggles.
    void basculer();
    // Accent replaced only when given; the surface is `fond`, or the palette's card.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);
    void set_reduce_motion(bool oui) { reduce_motion_ = oui; }

    bool etat() const { return etat_; }
    double position() const { return position_; }
    bool anime() const { return anim_.en_cours(); }

    // A check box, checked while on; a press flips it as a click does. It has no text of its
    // own: its owner names it after its row.
    Accessible accessible() const override;

    std::function<void(bool)> command;

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    bool reduce_motion_ = false;
    bool etat_;
    double position_;
    Transition anim_;
    Forme rail_;
    QRectF bouton_;
};

} // namespace veltora
