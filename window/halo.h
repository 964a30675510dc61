// The screen glow: four thin bands along the screen edges that breathe in the new phase's
// colour for a while. The centre of the screen holds no window at all. Where the window system
// ignores a window's opacity the bands stay still: breathing there would only cost wake-ups.
#pragma once

#include "core/fichiers.h"
#include "core/seams.h"
#include "platform/shared/capacites.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltora {

class BandeHalo;
class SurfaceCouche;

class ScreenGlow {
  public:
    // The bands leave the system's menu bar free; `opacite_animable` tells, at each start,
    // whether their opacity shows. Where the window system cannot lay them on the edges, above
    // everything, no glow shows.
    ScreenGlow(const Json& cfg, Timers& timers, const Clock& clock, bool mouvement_reduit,
               const Capacites& capacites);
    ~ScreenGlow();
    ScreenGlow(const ScreenGlow&) = delete;
    ScreenGlow& operator=(const ScreenGlow&) = delete;

    // Shows the glow in `couleur` ("#rrggbb"); `duree` 0 takes `glow_duree`.
    void start(const std::string& couleur, double duree = 0);
    void stop();
    void pulser();

    bool visible() const { return !bandes_.empty() || !couches_.empty(); }
    const std::vector<QPointer<BandeHalo>>& bandes() const { return bandes_; }
    // Where the compositor has an overlay layer, the bands are surfaces on it instead.
    const std::vector<std::unique_ptr<SurfaceCouche>>& couches() const { return couches_; }
    double opacite() const { return opacite_; }
    // Whether the glow showing breathes (else its bands stay still until the end).
    bool respire() const { return respire_; }

  private:
    const Json& cfg_;
    Timers& timers_;
    const Clock& clock_;
    bool reduit_;
    int haut_;
    bool possible_;
    std::function<bool()> opacite_visible_;
    FabriqueCouches fabrique_;
    bool respire_ = true;
    std::vector<QPointer<BandeHalo>> bandes_;
    std::vector<std::unique_ptr<SurfaceCouche>> couches_;
    QColor couleur_;
    std::optional<Timers::Id> anim_;
    std::optional<double> fin_;
    double opacite_ = 0.0;
};

// One band: frameless, above everything, never focused, not in the task bar.
class BandeHalo final : public QWidget {
  public:
    BandeHalo(const QColor& couleur, std::function<void()> sur_clic);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    QColor couleur_;
    std::function<void()> sur_clic_;
};

} // namespace veltora
