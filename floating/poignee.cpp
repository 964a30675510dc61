/*
 * Lays a nearly invisible window over the timer and passes the pointer events it catches to it.
 * Showing and hiding switch the timer's buttons at once, while the strip's own opacity fades in
 * steps driven by a single-shot timer. The strip keeps a reference to the timer, which must
 * outlive it, and copies its position and size at each step.
 */
#include "floating/poignee.h"

#include "floating/overlay.h"
#include "platform/shared/fenetre_native.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace veltora {

ControlStrip::ControlStrip(Overlay& overlay, bool mouvement_reduit)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint),
      overlay_(overlay), reduit_(mouvement_reduit) {
    setWindowTitle(TITRE);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt sends moves only while a button is held, and hovering over the buttons
    // would go unseen.
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setWindowOpacity(0.0);
    anim_ = new QTimer(this);
    anim_->setSingleShot(true);
    anim_->setInterval(16);
    connect(anim_, &QTimer::timeout, this, [this] { pas_animation(); });
    resize(overlay_.mesures().L_TOTAL, overlay_.mesures().H_TOTAL);
}

void ControlStrip::se_placer(std::optional<QPoint> position) {
    // During a drag the timer's new place is passed in: reading it back would lag one step.
    QPoint p = position.value_or(overlay_.pos());
    setGeometry(p.x(), p.y(), overlay_.mesures().L_TOTAL, overlay_.mesures().H_TOTAL);
}

// visible_ holds the state asked for, not the window's: during a fade-out it is already false
// though the window is still up, so the strip can be called back midway.
void ControlStrip::montrer() {
    if (visible_) return;
    visible_ = true;
    overlay_.montrer_boutons();
    show();
    enlever_ombre_fenetre(this, false);
    raise();
    animer(1.0);
}

void ControlStrip::cacher() {
    if (!visible_) return;
    visible_ = false;
    overlay_.cacher_boutons();
    animer(0.0, [this] { hide(); });
}

void ControlStrip::animer(double cible, std::function<void()> ensuite) {
    anim_->stop();
    // Replacing the pending action also cancels it: showing the strip during a fade-out drops the
    // hide() that was to end it.
    ensuite_ = std::move(ensuite);
    if (reduit_) {
        progression_ = cible;
        appliquer();
        // Emptied before it is called, so the action runs once and may itself start another
        // animation.
        if (auto f = std::exchange(ensuite_, {})) f();
        return;
    }
    // Starts from the current progress, so a reversal midway does not jump.
    depart_ = progression_;
    cible_ = cible;
    debut_ms_ = QDateTime::currentMSecsSinceEpoch();
    pas_animation();
}

void ControlStrip::pas_animation() {
    double p =
        std::min(1.0, (QDateTime::currentMSecsSinceEpoch() - debut_ms_) / 1000.0 / DUREE_ANIMATION);
    // Cubic ease-out: halfway through the time, e is 1 - 0.125 = 0.875, so a fade from 1 to 0 is
    // already down to 0.125.
    double e = 1.0 - std::pow(1.0 - p, 3);
    progression_ = depart_ + (cible_ - depart_) * e;
    appliquer();
    if (p < 1.0)
        anim_->start();
    else if (auto f = std::exchange(ensuite_, {}))
        f();
}

void ControlStrip::appliquer() {
    se_placer();
    // Progress below 0.5 counts as 0.5, so a fade-out stops at half of ALPHA_POIGNEE and hide()
    // does the rest.
    setWindowOpacity(ALPHA_POIGNEE * std::max(0.5, progression_));
}

void ControlStrip::mousePressEvent(QMouseEvent* e) {
    // Screen coordinates, because the strip moves along with the timer during a drag and local
    // points would shift with it.
    if (e->button() == Qt::LeftButton) overlay_.pointeur_appuye(e->globalPosition().toPoint());
}

void ControlStrip::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton)
        overlay_.pointeur_glisse(e->globalPosition().toPoint());
    else
        overlay_.pointeur_bouge(e->position().toPoint());
}

void ControlStrip::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    releaseMouse();
    overlay_.pointeur_relache(e->position().toPoint());
}

} // namespace veltora
