/*
 * Lays the colours of NUANCIER out on a fixed grid and reports the one pressed through `choisir`.
 * boite is the single source of the geometry, shared by painting, hit testing and the accessible
 * parts. A press does not move the ring: the choice changes only when marquer is called, so the
 * owner must answer `choisir` with it.
 */
#include "controls/nuancier.h"

#include "controls/formes.h"

#include <QMouseEvent>
#include <QPainter>

namespace veltora {

Nuancier::Nuancier(QWidget* parent, std::function<void(const std::string&)> choisir_,
                   const Palette& theme, std::optional<std::string> choix)
    : Controle(parent, theme), choisir(std::move(choisir_)), choix_(std::move(choix)) {
    constexpr int n = int(NUANCIER.size());
    // Rounds up so that a partly filled row still gets its height: 14 swatches give 2 rows, 15
    // would give 3. Two rows make the control 230 x 60.
    constexpr int rangees = (n + PAR_RANGEE - 1) / PAR_RANGEE;
    setFixedSize(PAR_RANGEE * TAILLE + (PAR_RANGEE - 1) * ECART,
                 rangees * TAILLE + (rangees - 1) * ECART);
    setCursor(Qt::ArrowCursor);
    redraw();
}

QRectF Nuancier::boite(int i) {
    // Boxes start every 34 px: swatch 9 is in column 2 of row 1, at (68, 34).
    return QRectF((i % PAR_RANGEE) * (TAILLE + ECART), (i / PAR_RANGEE) * (TAILLE + ECART), TAILLE,
                  TAILLE);
}

std::optional<std::string> Nuancier::couleur_en(QPointF pt) const {
    for (int i = 0; i < int(NUANCIER.size()); ++i) {
        QRectF b = boite(i);
        // Both edges count, so x = 26 still hits the first swatch and x = 30 falls in the gap.
        if (b.left() <= pt.x() && pt.x() <= b.right() && b.top() <= pt.y() && pt.y() <= b.bottom())
            return NUANCIER[i];
    }
    return std::nullopt;
}

void Nuancier::marquer(std::optional<std::string> couleur) {
    if (couleur == choix_) return;
    choix_ = std::move(couleur);
    redraw();
}

void Nuancier::apply_theme(const Palette& theme, std::optional<std::string>,
                           std::optional<std::string> fond) {
    retenir_theme(theme, std::nullopt, std::move(fond));
}

void Nuancier::calculer() {
    fond_ = qcouleur(surface(theme_.card));
    filet_ = qcouleur(theme_.separator);
    // Reset first, so that no choice, or one that is not in NUANCIER, leaves no ring. The match is
    // on the exact text: the same colour in another letter case does not count.
    anneau_ = -1;
    for (int i = 0; i < int(NUANCIER.size()); ++i) {
        if (choix_ && *choix_ == NUANCIER[i]) {
            anneau_ = i;
            encre_anneau_ = qcouleur(encre_sur(NUANCIER[i]));
            break;
        }
    }
}

void Nuancier::peindre(QPainter& p) {
    for (int i = 0; i < int(NUANCIER.size()); ++i) {
        p.setPen(QPen(filet_, 1));
        p.setBrush(qcouleur(NUANCIER[i]));
        // Pulled in by half a pixel so that the 1 px outline stays inside the box.
        p.drawEllipse(boite(i).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (anneau_ >= 0) {
        QRectF b = boite(anneau_);
        p.setPen(QPen(encre_anneau_, 2));
        p.setBrush(Qt::NoBrush);
        // An 18 px circle set 4 px in is centred in the 26 px box, and its 2 px pen stays within
        // the disc.
        p.drawEllipse(QRectF(b.x() + 4, b.y() + 4, 18, 18));
    }
}

void Nuancier::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (auto c = couleur_en(e->position()); c && choisir) choisir(*c);
}

Accessible Nuancier::accessible() const {
    Accessible a;
    a.role = QAccessible::List;
    return a;
}

std::vector<Accessible> Nuancier::parties_accessibles() const {
    std::vector<Accessible> parties;
    for (int i = 0; i < int(NUANCIER.size()); ++i) {
        const std::string couleur = NUANCIER[i];
        Accessible a;
        a.role = QAccessible::ListItem;
        a.nom = QString::fromStdString(couleur);
        a.choisissable = true;
        // Read when the list is built, so a list taken before marquer still shows the old choice.
        a.choisi = choix_ && *choix_ == couleur;
        a.zone = boite(i).toRect();
        // The colour is captured by copy because the loop's variable is gone when the press comes;
        // the control itself must still exist.
        a.presser = [this, couleur] {
            if (choisir) choisir(couleur);
        };
        parties.push_back(std::move(a));
    }
    return parties;
}

} // namespace veltora
