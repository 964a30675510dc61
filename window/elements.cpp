#include "window/elements.h"

#include "controls/formes.h"
#include "controls/polices.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace veltora {

Pastille::Pastille(QWidget* parent, int taille, const Palette& theme)
    : Controle(parent, theme), taille_(taille) {
    setFixedSize(taille, taille);
}

void Pastille::apply_theme(const Palette& theme, std::optional<std::string> couleur) {
    couleur_ = std::move(couleur);
    retenir_theme(theme, std::nullopt, std::nullopt);
}

void Pastille::calculer() {
    fond_ = qcouleur(theme_.bg);
    disque_ = couleur_ ? qcouleur(*couleur_) : QColor(Qt::transparent);
}

void Pastille::peindre(QPainter& p) {
    if (!couleur_) return;
    p.setPen(Qt::NoPen);
    p.setBrush(disque_);
    p.drawEllipse(QRectF(0, 0, taille_, taille_));
}

QLabel* etiquette(QWidget* parent, const QString& texte, double taille, bool gras) {
    auto* l = new QLabel(texte, parent);
    l->setFont(police(FAMILLES_TEXTE(), taille, gras));
    return l;
}

void enrouler(QLabel* l, int largeur) {
    l->setWordWrap(true);
    const QMargins m = l->contentsMargins();
    const int texte = QFontMetrics(l->font()).horizontalAdvance(l->text()) + 1;
    l->setFixedWidth(std::min(largeur, texte) + m.left() + m.right());
    // Its height for that width: a layout would ask it for the height at its own, wider width.
    l->setFixedHeight(l->heightForWidth(l->width()));
}

void encrer(QWidget* w, const std::string& encre, const std::string& fond) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, qcouleur(encre));
    pal.setColor(QPalette::Window, qcouleur(fond));
    w->setPalette(pal);
}

LienTexte::LienTexte(QWidget* parent, const QString& texte, double taille,
                     std::function<void()> cmd)
    : QLabel(texte, parent), command(std::move(cmd)) {
    setFont(police(FAMILLES_TEXTE(), taille));
    setCursor(Qt::PointingHandCursor);
}

void LienTexte::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && command) command();
}

} // namespace veltora
