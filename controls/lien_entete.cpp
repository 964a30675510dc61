/*
 * Draws a pill whose width follows its text and runs `command` on a left press. Text changes go
 * through mesurer, which fixes the size before redrawing, because calculer builds the pill from
 * the stored width. Hover and theme changes alter only colours, so they need no new measure.
 */
#include "controls/lien_entete.h"

#include "controls/pictogrammes.h"
#include "controls/polices.h"

#include <QMouseEvent>
#include <QPainter>

namespace veltora {

LienEntete::LienEntete(QWidget* parent, std::string texte, std::string icone,
                       std::function<void()> cmd, const Palette& theme)
    : Controle(parent, theme), command(std::move(cmd)), texte_(std::move(texte)),
      icone_(std::move(icone)), police_(police(FAMILLES_TEXTE(), 11, true)) {
    setCursor(Qt::PointingHandCursor);
    suivre_survol();
    // Measuring also does the first redraw, so text and font must be set by now.
    mesurer();
}

void LienEntete::set_texte(const std::string& texte, std::optional<std::string> icone) {
    texte_ = texte;
    if (icone) icone_ = *icone;
    mesurer();
}

void LienEntete::apply_theme(const Palette& theme, std::optional<std::string> accent,
                             std::optional<std::string> fond) {
    // Unlike a pill, the link keeps its surface when none is given.
    retenir_theme(theme, std::move(accent), fond ? std::move(fond) : fond_donne_);
}

void LienEntete::mesurer() {
    // The margin counts on both sides and the icon's space once: a text 60 px wide gives 60 + 24 +
    // 20 = 104.
    largeur_ = mesure(police_, QString::fromStdString(texte_)) + 2 * MARGE + ECART_ICONE;
    setFixedSize(largeur_, HAUTEUR);
    redraw();
}

void LienEntete::calculer() {
    std::string fill = survole_ ? melange_hex(theme_.card, accent_, 0.08) : theme_.card;
    fond_ = qcouleur(surface(theme_.bg));
    // A radius of 13 is half the height, which makes the ends fully round.
    forme_ = forme_arrondie(0, 0, largeur_, HAUTEUR, 13, fond_, qcouleur(fill), dpr(), 10);
    encre_ = qcouleur(accent_);
}

void LienEntete::peindre(QPainter& p) {
    forme_.peindre(p);
    dessiner_glyphe_lien(p, icone_, 13, 13, encre_);
    dessiner_texte(p, {double(MARGE + ECART_ICONE), 13}, QString::fromStdString(texte_), police_,
                   encre_, Ancre::ouest);
}

void LienEntete::mousePressEvent(QMouseEvent* e) {
    // The command runs on the press itself, without waiting for the release.
    if (e->button() == Qt::LeftButton && command) command();
}

Accessible LienEntete::accessible() const {
    Accessible a;
    a.role = QAccessible::Button;
    a.nom = QString::fromStdString(texte_);
    // Takes the same path as a press; the lambda holds a bare pointer, so it is valid only while
    // the link exists.
    a.presser = [this] {
        if (command) command();
    };
    return a;
}

} // namespace veltora
