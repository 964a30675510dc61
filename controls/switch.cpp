/*
 * Keeps a two-state switch whose state changes at once while its knob catches up. set updates the
 * state and moves position_, directly or through a transition, and calculer derives the rail
 * colour and knob place from it. Mouse presses and the accessible action both go through basculer,
 * which also calls command.
 */
#include "controls/switch.h"

#include <QMouseEvent>
#include <QPainter>

namespace veltora {

Switch::Switch(QWidget* parent, Timers& timers, const Clock& clock, bool etat,
               std::function<void(bool)> cmd, const Palette& theme,
               std::optional<std::string> accent)
    : Controle(parent, theme, accent.value_or("#34c759")), command(std::move(cmd)), etat_(etat),
      position_(etat ? 1 : 0), anim_(timers, clock, DUREE) {
    setFixedSize(L, H);
    setCursor(Qt::ArrowCursor);
    redraw();
}

void Switch::set(bool etat) {
    if (etat == etat_) return;
    etat_ = etat;
    double cible = etat ? 1 : 0;
    // Stopped first, so an older slide cannot keep moving the knob.
    anim_.arreter();
    if (reduce_motion_) {
        position_ = cible;
        redraw();
        return;
    }
    // A reversal starts from where the knob is, not from an end.
    double depart = position_;
    anim_.lancer([=, this](double e) {
        position_ = depart + (cible - depart) * e;
        redraw();
    });
}

void Switch::basculer() {
    set(!etat_);
    if (command) command(etat_);
}

void Switch::apply_theme(const Palette& theme, std::optional<std::string> accent,
                         std::optional<std::string> fond) {
    retenir_theme(theme, std::move(accent), std::move(fond));
}

void Switch::calculer() {
    fond_ = qcouleur(surface(theme_.card));
    QColor rail = qcouleur(melange_hex(theme_.elevated, accent_, position_));
    rail_ = forme_differee({1, 1}, {44, 25, 12.5, fond_, dpr(), true, 1, 1, 45, 26, 6}, rail);
    bouton_ = QRectF(3 + 19 * position_, 3, 21, 21);
}

void Switch::peindre(QPainter& p) {
    rail_.peindre(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(bouton_);
}

void Switch::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) basculer();
}

Accessible Switch::accessible() const {
    Accessible a;
    a.role = QAccessible::CheckBox;
    a.cochable = true;
    a.coche = etat_;
    // The cast is needed because accessible() is const while flipping changes the switch; the
    // action must not outlive it.
    a.presser = [this] { const_cast<Switch*>(this)->basculer(); };
    return a;
}

} // namespace veltora
