// What every drawn control shares: the look is rebuilt from the fields when size, state or colours
// change, and paintEvent only draws it; and the eased transition the animated controls run on the
// event-loop seam.
#pragma once

#include "core/seams.h"
#include "themes/couleurs.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

namespace veltora {

// Eases from 0 to 1 over `duree` seconds (cubic ease-out, e = 1 - (1 - p)^3), one step at once and
// then one every 16 ms, timed on the monotonic clock. At most one step is pending; none is left
// once the last step (p = 1) has run, or after `arreter`.
class Transition {
  public:
    static constexpr int PAS_MS = 16;

    Transition(Timers& timers, const Clock& clock, double duree);
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    // Cancels the transition under way and starts a new one; `pas` receives the eased progress.
    void lancer(std::function<void(double)> pas);
    void arreter();
    bool en_cours() const { return pending_ != 0; }

  private:
    void etape();

    Timers& timers_;
    const Clock& clock_;
    double duree_;
    double debut_ = 0;
    std::function<void(double)> pas_;
    Timers::Id pending_ = 0;
};

// Controls run their commands from inside their pointer handlers: an owner that removes a control
// from its own command does so with deleteLater().
class Controle : public QWidget {
  public:
    Controle(QWidget* parent, const Palette& theme, std::string accent = {});

    // Rebuilds the look from the fields and schedules a paint.
    void redraw();
    // How many times the look was rebuilt; each state, size or colour change costs one.
    int redraws() const { return redraws_; }
    const Palette& theme() const { return theme_; }
    const std::string& accent() const { return accent_; }
    bool survole() const { return survole_; }

  protected:
    // Keeps the palette, the accent when one is given and the surface as given (or none), then
    // redraws: the common body of apply_theme.
    void retenir_theme(const Palette& theme, std::optional<std::string> accent,
                       std::optional<std::string> fond);
    // The surface given to apply_theme, else `defaut`.
    const std::string& surface(const std::string& defaut) const {
        return fond_donne_ ? *fond_donne_ : defaut;
    }
    // Keep `survole_` and repaint as the pointer enters and leaves.
    void suivre_survol() { suit_survol_ = true; }
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

    // Geometry and colours from the fields, at the current pixel density.
    virtual void calculer() = 0;
    // Draws what `calculer` prepared, over the background `fond_`.
    virtual void peindre(QPainter& p) = 0;

    qreal dpr() const { return dpr_; }
    void paintEvent(QPaintEvent*) override;

    QColor fond_;
    Palette theme_;
    std::string accent_;
    std::optional<std::string> fond_donne_;
    bool survole_ = false;

  private:
    qreal dpr_ = 1.0;
    int redraws_ = 0;
    bool suit_survol_ = false;
};

} // namespace veltora
