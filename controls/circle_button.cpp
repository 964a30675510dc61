/*
 * Turns pointer input into two eased levels, hover and press, and paints a disc with a pictogram
 * from them. Handlers pass targets to a shared routine that jumps or starts a transition; each
 * change redraws, which recomputes what painting reads. A mouse click is judged on release by the
 * press level, while an accessible press calls the command directly.
 */
#include "controls/circle_button.h"

#include "controls/formes.h"
#include "controls/pictogrammes.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <map>

namespace veltora {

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

Accessible CircleButton::accessible() const {
    static const std::map<std::string, QString> NOMS = {{"lecture", QStringLiteral("Lecture")},
                                                        {"pause", QStringLiteral("Pause")},
                                                        {"suivant", QStringLiteral("Suivant")},
                                                        {"reset", QStringLiteral("Reset")},
                                                        {"agrandir", QStringLiteral("Agrandir")}};
    Accessible a;
    a.role = QAccessible::Button;
    auto it = NOMS.find(glyphe_);
    if (it != NOMS.end()) a.nom = it->second;
    // A press from a screen reader runs the command at once, as a click with reduced motion does.
    a.presser = [this] {
        if (command) command();
    };
    return a;
}

void CircleButton::calculer() {
    // A redraw can come before the first theme, for example through set_glyphe; then nothing is
    // derived.
    if (!themed_) return;
    fond_ = qcouleur(surface(theme_.bg));
    std::string base = primary_ ? accent_ : theme_.elevated;
    // Lightening comes first and black is laid over that result, so a pressed button under the
    // pointer still darkens. On a primary button the ink is then chosen from the final fill, to
    // suit the colour really shown.
    std::string fill =
        melange_hex(melange_hex(base, "#ffffff", 0.12 * melange_), "#000000", 0.2 * appui_);
    remplissage_ = qcouleur(fill);
    encre_ = qcouleur(primary_ ? encre_sur(fill) : theme_.text);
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
    // A level left out takes its present value as target, so it holds still while the other moves.
    double cible_m = melange.value_or(melange_), cible_a = appui.value_or(appui_);
    if (reduce_motion_) {
        anim_.arreter();
        melange_ = cible_m;
        appui_ = cible_a;
        redraw();
        return;
    }
    double m0 = melange_, a0 = appui_;
    // The starting levels are captured by value; reading the members here would compound the
    // steps. From 0.4 to 1, e = 0.5 gives 0.7.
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
    bool compte = appui_ > 0.2;
    animer(std::nullopt, 0.0);
    // The command comes last: nothing here touches the button after it returns.
    if (compte && command) command();
}

void CircleButton::mouseMoveEvent(QMouseEvent* e) {
    // While the button is held the pointer is grabbed and no leave arrives: notice it here.
    if (!(e->buttons() & Qt::LeftButton)) return;
    bool dedans = rect().contains(e->position().toPoint());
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
    // After a drag outside, the levels were already sent to 0, so no second run is started; the
    // flag is then cleared for the next visit.
    if (!dehors_) animer(0.0, 0.0);
    dehors_ = false;
}

} // namespace veltora
