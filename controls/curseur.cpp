/*
 * Turns a pointer position or a number from the owner into a whole value within the range, and
 * that value into the place of the knob. The pointer and assistive technologies both go through
 * accrocher, which snaps, and changer, which stores, redraws and runs `command`; set clamps
 * without snapping and calls nothing. calculer derives rail, fill and knob from the value and the
 * width, and peindre draws them in that order so that the knob covers the rail.
 */
#include "controls/curseur.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace veltora {

Curseur::Curseur(QWidget* parent, int mini, int maxi, double valeur, std::function<void(int)> cmd,
                 const Palette& theme, int largeur, double pas)
    : Controle(parent, theme), command(std::move(cmd)), mini_(mini), maxi_(maxi),
      pas_(std::max(1, int(pas))), valeur_(std::max(mini, std::min(maxi, int(valeur)))),
      largeur_(largeur) {
    setFixedHeight(HAUTEUR);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(largeur_, HAUTEUR);
    setCursor(Qt::ArrowCursor);
    redraw();
}

void Curseur::set(double valeur) {
    int v = std::max(mini_, std::min(maxi_, int(valeur)));
    if (v == valeur_) return;
    valeur_ = v;
    redraw();
}

void Curseur::apply_theme(const Palette& theme, std::optional<std::string> accent,
                          std::optional<std::string> fond) {
    retenir_theme(theme, std::move(accent), std::move(fond));
}

int Curseur::accrocher(double v) const {
    // Multiples of the step counted from 0, not from the minimum.
    long pas = std::lround(std::nearbyint(v / pas_)) * pas_;
    return int(std::max<long>(mini_, std::min<long>(maxi_, pas)));
}

int Curseur::valeur_en(double x) const {
    // At 200 px wide the knob's centre runs from 11 to 189, so x = 100 gives 0.5. The floor of 1.0
    // avoids dividing by zero on a very narrow slider.
    double part = std::clamp((x - x0()) / std::max(1.0, x1() - x0()), 0.0, 1.0);
    return accrocher(mini_ + part * (maxi_ - mini_));
}

void Curseur::changer(int v) {
    if (v == valeur_) return;
    // Stored before `command` runs, so a command that reads valeur() gets the new value.
    valeur_ = v;
    redraw();
    if (command) command(v);
}

void Curseur::depuis_pointeur(double x) {
    changer(valeur_en(x));
}

void Curseur::regler(double valeur) {
    if (std::isfinite(valeur)) changer(accrocher(valeur));
}

void Curseur::calculer() {
    fond_ = qcouleur(surface(theme_.card));
    double a = x0(), b = x1();
    // When both bounds are equal the divisor becomes 1 and the knob rests at the left end.
    double part = double(valeur_ - mini_) / std::max(1, maxi_ - mini_);
    cx_ = a + part * (b - a);
    QColor piste = qcouleur(theme_.elevated);
    piste_ =
        forme_differee({a, 8}, {int(b - a), RAIL, 2, fond_, dpr(), true, a, 8, b, 12, 6}, piste);
    plein_ = cx_ > a + 1 ? points_arrondis(a, 8, cx_, 12, 2, 6) : QPolygonF();
    couleur_accent_ = qcouleur(accent_);
    couleur_carte_ = qcouleur(theme_.card);
    couleur_filet_ = qcouleur(theme_.separator);
}

void Curseur::peindre(QPainter& p) {
    piste_.peindre(p);
    if (!plein_.isEmpty()) {
        p.setPen(QPen(couleur_accent_, 1));
        p.setBrush(couleur_accent_);
        p.drawPolygon(plein_);
    }
    p.setPen(QPen(couleur_filet_, 1));
    p.setBrush(couleur_carte_);
    p.drawEllipse(QRectF(cx_ - 9.5, 0.5, 19, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(couleur_accent_);
    p.drawEllipse(QRectF(cx_ - 7, 3, 14, 14));
}

void Curseur::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) depuis_pointeur(e->position().x());
}

void Curseur::mouseMoveEvent(QMouseEvent* e) {
    // A move event carries no single button, so the held ones are tested instead.
    if (e->buttons() & Qt::LeftButton) depuis_pointeur(e->position().x());
}

void Curseur::resizeEvent(QResizeEvent*) {
    // A layout squeezing the slider to nothing must not lose its width.
    if (width() > 10 && width() != largeur_) {
        largeur_ = width();
        redraw();
    }
}

Accessible Curseur::accessible() const {
    Accessible a;
    a.role = QAccessible::Slider;
    return a;
}

std::optional<ValeurAccessible> Curseur::valeur_accessible() const {
    // The lambda keeps a bare pointer to the control and must not be called after the control is
    // gone.
    return ValeurAccessible{mini_, maxi_, pas_, valeur_,
                            [this](int v) { const_cast<Curseur*>(this)->regler(v); }};
}

} // namespace veltora
