/*
 * Implements a push button that sizes itself to its label. Changes of label or font go through
 * mesurer, which fixes the new size before redrawing; a change of tone only redraws, since the
 * measured width does not depend on it. calculer turns theme, tone and hover into a shape and an
 * ink for peindre to use. Mouse and accessible presses run the same callback.
 */
#include "controls/pilule.h"

#include "controls/polices.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace veltora {

Pilule::Pilule(QWidget* parent, std::string texte, std::function<void()> cmd, const Palette& theme,
               std::string ton, double taille, int hauteur)
    : Controle(parent, theme), command(std::move(cmd)), texte_(std::move(texte)),
      ton_(std::move(ton)), police_(veltora::police(FAMILLES_TEXTE(), taille)),
      hauteur_(hauteur > 0 ? hauteur : HAUTEUR) {
    setCursor(Qt::ArrowCursor);
    suivre_survol();
    // During construction a virtual call reaches this class's own largeur_mesuree, so a subclass
    // that overrides it must measure again in its constructor.
    mesurer();
}

void Pilule::set_texte(const std::string& texte) {
    if (texte == texte_) return;
    texte_ = texte;
    mesurer();
}

void Pilule::set_ton(const std::string& ton) {
    if (ton == ton_) return;
    ton_ = ton;
    redraw();
}

void Pilule::apply_theme(const Palette& theme, std::optional<std::string> accent,
                         std::optional<std::string> fond) {
    retenir_theme(theme, std::move(accent), std::move(fond));
}

void Pilule::set_police(const QFont& f) {
    police_ = f;
    mesurer();
}

int Pilule::largeur_mesuree() const {
    // The floor matters for short labels on tall pills: 10 px of text at a height of 48 gives 42,
    // raised to 48.
    return std::max(hauteur_, mesure(police_, QString::fromStdString(texte_)) + 2 * MARGE);
}

void Pilule::mesurer() {
    largeur_ = largeur_mesuree();
    setFixedSize(largeur_, hauteur_);
    redraw();
}

std::pair<std::string, std::string> Pilule::teintes() const {
    if (ton_ == "accent") return {accent_, encre_sur(accent_)};
    std::pair<std::string, std::string> t = ton_ == "discret"
                                                ? std::pair{theme_.card, theme_.muted}
                                                : std::pair{theme_.elevated, theme_.text};
    if (survole_) t.first = melange_hex(t.first, theme_.text, 0.12);
    return t;
}

void Pilule::calculer() {
    auto [fill, ink] = teintes();
    fond_ = qcouleur(surface(theme_.bg));
    // A radius of half the height turns the ends into semicircles, 15 for the default height of
    // 30.
    forme_ =
        forme_arrondie(0, 0, largeur_, hauteur_, hauteur_ / 2.0, fond_, qcouleur(fill), dpr(), 10);
    encre_ = qcouleur(ink);
}

void Pilule::peindre(QPainter& p) {
    forme_.peindre(p);
    dessiner_texte(p, {largeur_ / 2.0, hauteur_ / 2.0}, QString::fromStdString(texte_), police_,
                   encre_);
}

void Pilule::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && command) command();
}

Accessible Pilule::accessible() const {
    Accessible a;
    a.role = QAccessible::Button;
    a.nom = QString::fromStdString(texte_);
    // Reads the callback at press time, so replacing it later also takes effect here.
    a.presser = [this] {
        if (command) command();
    };
    return a;
}

} // namespace veltora
