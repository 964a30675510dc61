/*
 * Draws small pictograms from vector shapes and drives a round push button that shows one of them.
 * Pointer events pick target values for two levels, hover and press, and a transition carries the
 * levels there, redrawing at each step. A redraw derives colours, disc and glyph size from the
 * levels, and painting just reads those results. The command runs from the release handler, which
 * looks at the press level reached so far. Nothing is derived or painted until a theme has been
 * applied.
 */
#include "controls/bouton_rond.h"

#include "controls/formes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltora {

namespace {

void plein(QPainter& p, const QColor& c, double contour = 1.0) {
    // A QPen of width 0 still draws a one-pixel cosmetic line, so a shape without outline needs
    // Qt::NoPen.
    p.setPen(contour > 0 ? QPen(c, contour, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
                         : QPen(Qt::NoPen));
    p.setBrush(c);
}

void trait(QPainter& p, const QColor& c, double largeur, Qt::PenCapStyle bout = Qt::FlatCap) {
    p.setPen(QPen(c, largeur, Qt::SolidLine, bout, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

} // namespace

// Points are offsets from (cx, cy) scaled by t, so a pictogram grows around its centre. An unknown
// name paints nothing, and save and restore keep the caller's pen and brush.
void dessiner_picto(QPainter& p, const std::string& nom, double cx, double cy, double t,
                    const QColor& couleur) {
    p.save();
    if (nom == "lecture") {
        // The wide round-joined outline rounds the triangle's corners.
        p.setPen(QPen(couleur, 0.22 * t, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(couleur);
        p.drawPolygon(QPolygonF({QPointF(cx - 0.30 * t, cy - 0.62 * t), QPointF(cx + 0.68 * t, cy),
                                 QPointF(cx - 0.30 * t, cy + 0.62 * t)}));
    } else if (nom == "pause") {
        plein(p, couleur);
        for (double x : {cx - 0.3 * t, cx + 0.3 * t})
            p.drawRect(
                QRectF(QPointF(x - 0.12 * t, cy - 0.58 * t), QPointF(x + 0.12 * t, cy + 0.58 * t)));
    } else if (nom == "suivant") {
        plein(p, couleur);
        p.drawPolygon(QPolygonF({QPointF(cx - 0.62 * t, cy - 0.58 * t), QPointF(cx + 0.18 * t, cy),
                                 QPointF(cx - 0.62 * t, cy + 0.58 * t)}));
        p.drawRect(
            QRectF(QPointF(cx + 0.34 * t, cy - 0.58 * t), QPointF(cx + 0.56 * t, cy + 0.58 * t)));
    } else if (nom == "agrandir") {
        trait(p, couleur, std::max(1.6, 0.18 * t), Qt::RoundCap);
        // The sign mirrors one arrow into two. With t = 10, s = 1 puts the tip 6.2 right of and
        // below the centre, with the shaft starting 1 out and the barbs running 4.4 back; s = -1
        // gives the upper-left twin.
        for (double s : {-1.0, 1.0}) {
            QPointF pointe(cx + 0.62 * t * s, cy + 0.62 * t * s);
            p.drawLine(QPointF(cx - 0.1 * t * s, cy - 0.1 * t * s), pointe);
            p.drawLine(pointe, pointe - QPointF(0.44 * t * s, 0));
            p.drawLine(pointe, pointe - QPointF(0, 0.44 * t * s));
        }
    } else if (nom == "reset") {
        double r = 0.62 * t;
        trait(p, couleur, std::max(2.0, 0.2 * t));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock: this one
        // runs from 40° to 320° and leaves an 80° gap on the right.
        p.drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), 40 * 16, 280 * 16);
        double a = 40 * std::numbers::pi / 180;
        // The arc's starting point, where the arrowhead goes; the sine is subtracted because y
        // grows downward on screen.
        QPointF d(cx + r * std::cos(a), cy - r * std::sin(a));
        plein(p, couleur);
        p.drawPolygon(QPolygonF({d + QPointF(-0.05 * t, -0.34 * t), d + QPointF(0.34 * t, 0.02 * t),
                                 d + QPointF(-0.16 * t, 0.24 * t)}));
    }
    p.restore();
}

CircleButton::CircleButton(QWidget* parent, Timers& timers, const Clock& clock, std::string glyphe,
                           std::function<void()> cmd, const Palette& theme, bool primary,
                           int diametre)
    : Controle(parent, theme, "#ff7d63"), command(std::move(cmd)), glyphe_(std::move(glyphe)),
      primary_(primary), d_(diametre), anim_(timers, clock, DUREE) {
    setFixedSize(d_, d_);
    setCursor(Qt::ArrowCursor);
}

void CircleButton::set_glyphe(const std::string& glyphe) {
    if (glyphe == glyphe_) return;
    glyphe_ = glyphe;
    redraw();
}

void CircleButton::apply_theme(const Palette& theme, std::optional<std::string> accent,
                               std::optional<std::string> fond) {
    themed_ = true;
    retenir_theme(theme, std::move(accent), std::move(fond));
}

void CircleButton::set_reduce_motion(bool oui) {
    reduce_motion_ = oui;
}

void CircleButton::calculer() {
    if (!themed_) return;
    fond_ = qcouleur(surface(theme_.bg));
    std::string base = primary_ ? accent_ : theme_.elevated;
    std::string fill =
        melange_hex(melange_hex(base, "#ffffff", 0.12 * melange_), "#000000", 0.2 * appui_);
    remplissage_ = qcouleur(fill);
    encre_ = qcouleur(primary_ ? encre_sur(fill) : theme_.text);
    // For a 56 px button the margin goes from 1 at rest to 3 fully pressed, so the disc shrinks
    // from 54 to 50 px across.
    double m = 1 + 2 * appui_;
    disque_ = QRectF(m, m, d_ - 2 * m, d_ - 2 * m);
    unite_ = d_ * (primary_ ? 0.30 : 0.26) * (1 - 0.05 * appui_);
}

void CircleButton::peindre(QPainter& p) {
    if (!themed_) return;
    p.setPen(Qt::NoPen);
    p.setBrush(remplissage_);
    p.drawEllipse(disque_);
    dessiner_picto(p, glyphe_, d_ / 2.0, d_ / 2.0, unite_, encre_);
}

void CircleButton::animer(std::optional<double> melange, std::optional<double> appui) {
    double cible_m = melange.value_or(melange_), cible_a = appui.value_or(appui_);
    if (reduce_motion_) {
        anim_.arreter();
        melange_ = cible_m;
        appui_ = cible_a;
        redraw();
        return;
    }
    double m0 = melange_, a0 = appui_;
    anim_.lancer([=, this](double e) {
        melange_ = m0 + (cible_m - m0) * e;
        appui_ = a0 + (cible_a - a0) * e;
        redraw();
    });
}

void CircleButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dehors_ = false;
    animer(std::nullopt, 1.0);
}

void CircleButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // Read before animer, which with reduced motion sets the level to 0 at once and would lose the
    // click.
    bool compte = appui_ > 0.2;
    animer(std::nullopt, 0.0);
    if (compte && command) command();
}

void CircleButton::mouseMoveEvent(QMouseEvent* e) {
    // While the button is held the pointer is grabbed and no leave arrives: notice it here.
    if (!(e->buttons() & Qt::LeftButton)) return;
    bool dedans = rect().contains(e->position().toPoint());
    // The flag makes a crossing of the edge start one animation, not one per mouse move. Coming
    // back restores hover alone, so a press that has faded out stays cancelled.
    if (!dedans && !dehors_) {
        dehors_ = true;
        animer(0.0, 0.0);
    } else if (dedans && dehors_) {
        dehors_ = false;
        animer(1.0, std::nullopt);
    }
}

void CircleButton::enterEvent(QEnterEvent*) {
    dehors_ = false;
    animer(1.0, std::nullopt);
}

void CircleButton::leaveEvent(QEvent*) {
    if (!dehors_) animer(0.0, 0.0);
    dehors_ = false;
}

} // namespace veltora
