/*
 * Draws the small coloured disc and sizes, wraps, cuts and colours label text. couper_lignes does
 * the measuring and cutting without touching a widget; texte_borne applies it to a label and
 * compares the result with the input to know whether a tooltip is needed. encrer writes colours
 * into the widget's own palette, and calculer prepares the disc colour that peindre draws with.
 */
#include "window/elements.h"

#include "controls/formes.h"
#include "controls/polices.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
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
    // One spare pixel keeps a text that fits on one line from wrapping at its own width: 120 px of
    // text under a limit of 300 gives 121, while 400 px gives 300.
    const int texte = QFontMetrics(l->font()).horizontalAdvance(l->text()) + 1;
    l->setFixedWidth(std::min(largeur, texte) + m.left() + m.right());
    // Its height for that width: a layout would ask it for the height at its own, wider width.
    l->setFixedHeight(l->heightForWidth(l->width()));
}

QString couper_lignes(const QString& texte, const QFont& f, int largeur, int lignes) {
    if (largeur <= 0 || lignes <= 0) return {};
    QTextLayout mise(texte, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mise.setTextOption(option);
    QStringList gardees;
    bool reste = false;
    mise.beginLayout();
    for (QTextLine l = mise.createLine(); l.isValid(); l = mise.createLine()) {
        l.setLineWidth(largeur);
        // A line created beyond the limit shows that text is left over: with lignes at 2, the
        // third one sets reste and is not kept.
        if (int(gardees.size()) == lignes) {
            reste = true;
            break;
        }
        gardees << texte.mid(l.textStart(), l.textLength());
    }
    mise.endLayout();
    // Returned without the wrap's line breaks, so texte_borne can tell an uncut text by equality.
    if (!reste) return texte;
    // The last line kept takes the rest of the text, its end cut to the width.
    const int debut = int(gardees.join(QString()).size());
    gardees.back() = QFontMetrics(f).elidedText(texte.mid(debut - int(gardees.back().size())),
                                                Qt::ElideRight, largeur);
    for (QString& g : gardees)
        g = g.trimmed();
    return gardees.join(QLatin1Char('\n'));
}

void texte_borne(QLabel* l, const QString& texte, int lignes) {
    const QMargins m = l->contentsMargins();
    // The label's width must already be settled: the cut is not redone here if it changes later.
    const QString coupe =
        couper_lignes(texte, l->font(), l->width() - m.left() - m.right(), lignes);
    l->setText(coupe);
    // An empty tooltip wipes the one left by an earlier text that was cut.
    l->setToolTip(coupe == texte ? QString() : texte);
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
