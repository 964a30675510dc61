/*
 * Paints a selectable tile with an icon and a label, and reports presses through a callback that
 * receives the tile's key. A press changes nothing in the tile itself: the chosen flag moves when
 * marquer is called. Choice, hover, theme and width changes lead to a redraw, which rebuilds the
 * background shape and the ink used by painting.
 */
#include "controls/case_etat.h"

#include "controls/polices.h"

#include <QMouseEvent>
#include <QPainter>

namespace veltora {

CaseEtat::CaseEtat(QWidget* parent, std::string cle, std::string libelle, std::string icone,
                   std::function<void(const std::string&)> choisir_, const Palette& theme,
                   int largeur)
    : Controle(parent, theme), choisir(std::move(choisir_)), cle_(std::move(cle)),
      libelle_(std::move(libelle)), icone_(std::move(icone)), largeur_(largeur),
      police_(police(FAMILLES_TEXTE(), 14)) {
    suivre_survol();
    setFixedHeight(HAUTEUR);
    resize(largeur_, HAUTEUR);
    setCursor(Qt::ArrowCursor);
    // Builds the shape and the ink so that they exist before the first paint.
    redraw();
}

void CaseEtat::marquer(bool choisie, std::optional<std::string> accent) {
    if (accent) accent_ = *accent;
    choisie_ = choisie;
    redraw();
}

void CaseEtat::apply_theme(const Palette& theme, std::optional<std::string> accent,
                           std::optional<std::string> fond) {
    retenir_theme(theme, std::move(accent), std::move(fond));
}

void CaseEtat::calculer() {
    std::string fill, ink;
    if (choisie_) {
        fill = accent_;
        ink = encre_sur(accent_);
    } else {
        fill = survole_ ? melange_hex(theme_.card, theme_.text, 0.08) : theme_.card;
        ink = theme_.text;
    }
    fond_ = qcouleur(surface(theme_.bg));
    QColor c = qcouleur(fill);
    int w = largeur_;
    forme_ = forme_differee(
        {0, 0}, {w, HAUTEUR, RAYON, fond_, dpr(), true, 0, 0, w - 1.0, HAUTEUR - 1.0, 6}, c);
    encre_ = qcouleur(ink);
}

void CaseEtat::peindre(QPainter& p) {
    forme_.peindre(p);
    // The icon's box spans x 14 to 36, so its centre is at 25; the label starts 12 px further, at
    // 48.
    dessiner_icone_etat(p, icone_, 14 + ICONE / 2.0, HAUTEUR / 2.0, encre_);
    dessiner_texte(p, {14.0 + ICONE + 12, HAUTEUR / 2.0}, QString::fromStdString(libelle_), police_,
                   encre_, Ancre::ouest);
}

void CaseEtat::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && choisir) choisir(cle_);
}

void CaseEtat::resizeEvent(QResizeEvent*) {
    // The height is fixed, so a resize matters through the width alone; an unchanged or zero width
    // keeps the shape already built.
    if (width() > 0 && width() != largeur_) {
        largeur_ = width();
        redraw();
    }
}

Accessible CaseEtat::accessible() const {
    Accessible a;
    a.role = QAccessible::ListItem;
    a.nom = QString::fromStdString(libelle_);
    a.choisissable = true;
    a.choisi = choisie_;
    a.presser = [this] {
        if (choisir) choisir(cle_);
    };
    return a;
}

} // namespace veltora
