// The handle of the floating timer on macOS, where a see-through window gets no pointer events:
// a second window over the timer, drawing nothing, at 2 % opacity, that catches the pointer and
// hands every gesture to the timer below.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QTimer;

namespace veltora {

class Overlay;

class ControlStrip final : public QWidget {
  public:
    inline static const QString TITRE = QStringLiteral("Veltora-poignee-flottante");
    static constexpr double ALPHA_POIGNEE = 0.02;
    static constexpr double DUREE_ANIMATION = 0.18;

    ControlStrip(Overlay& overlay, bool mouvement_reduit);

    void se_placer(std::optional<QPoint> position = std::nullopt);
    void montrer();
    void cacher();
    bool visible() const { return visible_; }
    QRect rect_ecran() const { return {pos(), size()}; }

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void animer(double cible, std::function<void()> ensuite = {});
    void pas_animation();
    void appliquer();

    Overlay& overlay_;
    bool reduit_;
    bool visible_ = false;
    double progression_ = 0.0;
    double depart_ = 0.0;
    double cible_ = 0.0;
    qint64 debut_ms_ = 0;
    std::function<void()> ensuite_;
    QTimer* anim_;
};

} // namespace veltora
