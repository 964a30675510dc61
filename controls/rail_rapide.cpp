/*
 * Lays out, paints and handles the mouse for a row of step buttons around a central text. disposer
 * turns the steps into boxes holding a label and its x bounds, and that single list serves hit
 * testing, drawing and the accessible parts, so they agree on where a button lies. calculer
 * derives shapes and colours from the hovered step, palette and size, and peindre draws them. A
 * click only hands its step to the callback: the shown text changes when the owner calls
 * set_valeur.
 */
#include "controls/rail_rapide.h"

#include "controls/polices.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace veltora {

RailRapide::Mesures RailRapide::Mesures::pour(int hauteur) {
    if (hauteur <= 0) return {};
    // A height of 44 gives pills 36 high with radius 18, and haut_bande then leaves 4 above and
    // below them.
    return {hauteur, hauteur - 8, (hauteur - 8) / 2.0, 11, 5};
}

RailRapide::RailRapide(QWidget* parent, std::vector<int> pas, std::function<void(int)> ajuster_,
                       const Palette& theme, int largeur, int hauteur,
                       std::optional<std::string> fond_rail, double taille_valeur)
    : Controle(parent, theme), ajuster(std::move(ajuster_)), pas_(std::move(pas)),
      largeur_(largeur), m_(Mesures::pour(hauteur)), fond_rail_(std::move(fond_rail)),
      police_pas_(police(FAMILLES_TEXTE(), 11, true)),
      police_valeur_(police(FAMILLES_CHIFFRES(), taille_valeur, true)) {
    setFixedHeight(m_.hauteur);
    resize(largeur_, m_.hauteur);
    // Without tracking, Qt sends move events only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
    // Needs the fonts and measures from the initialiser list, and fills the boxes that calculer
    // reads.
    disposer();
    redraw();
}

QString RailRapide::libelle_pas(int pas) {
    // Widened before the sign change because the negative of the lowest int does not fit in an
    // int.
    if (pas < 0) return QChar(0x2212) + QString::number(-static_cast<long long>(pas));
    return QLatin1Char('+') + QString::number(pas);
}

void RailRapide::disposer() {
    boites_.clear();
    int n = int(pas_.size());
    int gauche = std::min(2, n);
    double x = m_.marge;
    for (int i = 0; i < gauche; ++i) {
        QString l = libelle_pas(pas_[i]);
        // A label 20 wide gets a box of 38. With a margin of 6 it spans 6 to 44, and the next box
        // starts at 46.
        double w = mesure(police_pas_, l) + 18;
        boites_.push_back({pas_[i], l, x, x + w});
        x += w + 2;
    }
    // The others from the right end inward, the last step outermost.
    double fin = largeur_ - m_.marge;
    // Walking backwards stores steps -5, -1, 1, 5 in the order -5, -1, 5, 1, so the list is not
    // sorted by x.
    for (int i = n - 1; i >= gauche; --i) {
        QString l = libelle_pas(pas_[i]);
        double w = mesure(police_pas_, l) + 18;
        boites_.push_back({pas_[i], l, fin - w, fin});
        fin -= w + 2;
    }
}

std::optional<int> RailRapide::pas_en(QPointF pt) const {
    double haut = haut_bande();
    if (pt.y() < haut || pt.y() > haut + m_.hauteur_pas) return std::nullopt;
    for (const auto& b : boites_)
        if (b.x0 <= pt.x() && pt.x() <= b.x1) return b.pas;
    return std::nullopt;
}

void RailRapide::set_valeur(const std::string& texte) {
    if (texte == valeur_) return;
    valeur_ = texte;
    redraw();
}

void RailRapide::apply_theme(const Palette& theme, std::optional<std::string>,
                             std::optional<std::string> fond) {
    retenir_theme(theme, std::nullopt, std::move(fond));
}

void RailRapide::calculer() {
    std::optional<std::string> role = fond_rail_ ? theme_.role(*fond_rail_) : std::nullopt;
    std::string derriere = surface(role.value_or(theme_.bg));
    // With a role, the rail shows bg inside and its pill takes the surrounding surface's colour;
    // without one, they are elevated and card.
    std::string dedans = fond_rail_ ? theme_.bg : theme_.elevated;
    std::string sous_pas = fond_rail_ ? derriere : theme_.card;
    fond_ = qcouleur(derriere);
    QColor in = qcouleur(dedans);
    rail_ = forme_arrondie(0, 0, largeur_, m_.hauteur, m_.rayon, fond_, in, dpr());
    // Emptied first, so no pill remains once nothing is hovered.
    pilule_ = {};
    for (const auto& b : boites_) {
        if (!survole_ || b.pas != *survole_) continue;
        pilule_ = forme_arrondie(b.x0, haut_bande(), b.x1 - b.x0, m_.hauteur_pas, m_.rayon_pas, in,
                                 qcouleur(sous_pas), dpr());
        break;
    }
    texte_ = qcouleur(theme_.text);
    discret_ = qcouleur(theme_.muted);
}

void RailRapide::peindre(QPainter& p) {
    rail_.peindre(p);
    pilule_.peindre(p);
    double cy = m_.hauteur / 2.0;
    for (const auto& b : boites_) {
        bool vif = survole_ && b.pas == *survole_;
        dessiner_texte(p, {(b.x0 + b.x1) / 2, cy}, b.libelle, police_pas_, vif ? texte_ : discret_);
    }
    dessiner_texte(p, {largeur_ / 2.0, cy}, QString::fromStdString(valeur_), police_valeur_,
                   texte_);
}

void RailRapide::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (auto p = pas_en(e->position()); p && ajuster) ajuster(*p);
}

void RailRapide::mouseMoveEvent(QMouseEvent* e) {
    auto p = pas_en(e->position());
    if (p == survole_) return;
    survole_ = p;
    redraw();
}

void RailRapide::leaveEvent(QEvent*) {
    if (!survole_) return;
    survole_.reset();
    redraw();
}

void RailRapide::resizeEvent(QResizeEvent*) {
    if (width() > 0 && width() != largeur_) {
        // The right-hand boxes are placed from largeur_, so they must be laid out again before the
        // redraw.
        largeur_ = width();
        disposer();
        redraw();
    }
}

Accessible RailRapide::accessible() const {
    Accessible a;
    a.role = QAccessible::Grouping;
    a.nom = QString::fromStdString(valeur_);
    // A row that names the rail after itself keeps the value readable.
    a.description = a.nom;
    return a;
}

std::vector<Accessible> RailRapide::parties_accessibles() const {
    std::vector<Accessible> parties;
    double haut = haut_bande();
    for (const auto& b : boites_) {
        Accessible a;
        a.role = QAccessible::Button;
        a.nom = b.libelle;
        a.zone = QRect(QPoint(int(b.x0), int(haut)), QPoint(int(b.x1), int(haut + m_.hauteur_pas)));
        // The step is copied because disposer clears the boxes; the captured this means the action
        // must not outlive the rail.
        a.presser = [this, pas = b.pas] {
            if (ajuster) ajuster(pas);
        };
        parties.push_back(std::move(a));
    }
    return parties;
}

} // namespace veltora
