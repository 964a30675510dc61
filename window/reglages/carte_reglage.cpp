/*
 * Gives the settings cards their shared parts: tinting of the card and its rows, a clickable row,
 * and helpers that build rows, labels and flat fields. The helpers create widgets under the given
 * parent, which owns them under Qt's rules, and settle font and geometry. Colours follow the theme
 * later, when a card's apply_theme calls teindre_fond and inks its own labels.
 */
#include "window/reglages/carte_reglage.h"

#include "window/elements.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace veltora {

void CarteReglage::ajouter_rangee(QWidget* rangee) {
    lignes()->addWidget(rangee);
    suivre_fond(rangee);
}

void CarteReglage::teindre_fond(const Palette& p) {
    // The qualified name picks the Card overload that takes a palette, not the TeintesFenetre one
    // the cards override. The card is drawn against the window background, while its rows take the
    // card colour.
    Card::apply_theme(p, std::nullopt, p.bg);
    for (QWidget* r : rangees_)
        encrer(r, p.text, p.card);
}

void LigneCliquable::mousePressEvent(QMouseEvent* e) {
    // Other buttons keep QWidget's handling, which ignores the press and lets it travel to the
    // parent.
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    e->accept();
    if (sur_clic) sur_clic();
}

// Constructing the layout on `w` installs it there, so `w` must not have one already.
QHBoxLayout* rangee_horizontale(QWidget* w, int gauche, int haut, int droite, int bas) {
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(gauche, haut, droite, bas);
    h->setSpacing(0);
    return h;
}

QLabel* texte_libre(QWidget* parent, const char* texte, double taille, bool gras) {
    QLabel* l = etiquette(parent, QString::fromUtf8(texte), taille, gras);
    // Leaves the label's background unpainted, so the row or card behind shows through.
    l->setAutoFillBackground(false);
    return l;
}

void teindre_champ(QLineEdit* e, const Palette& p, bool actif) {
    QPalette pal = e->palette();
    const std::string fond = actif ? p.elevated : p.card;
    const std::string encre = actif ? p.text : p.muted;
    // Each colour group is set, or a disabled field or one in an inactive window would keep its
    // old colours.
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Base, qcouleur(fond));
        pal.setColor(g, QPalette::Text, qcouleur(encre));
    }
    e->setPalette(pal);
}

QLineEdit* champ_plat(QWidget* parent, const QFont& f, int caracteres) {
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    e->setFont(f);
    e->setTextMargins(6, 5, 6, 5);
    // The 16 px cover the two 6 px text margins and leave 4 to spare: 16 characters averaging 7 px
    // give 112 + 16 = 128 px.
    e->setFixedWidth(QFontMetrics(f).averageCharWidth() * caracteres + 16);
    return e;
}

namespace {

constexpr int MARGE_TEXTE = 20;
constexpr int LARGEUR_TEXTE_LARGE = 520;

} // namespace

// Returns the row and hands its layout back through `l`, overwriting whatever `l` pointed to.
QWidget* rangee_texte(QWidget* parent, QHBoxLayout*& l, int haut, int bas) {
    auto* w = new QWidget(parent);
    l = new QHBoxLayout(w);
    l->setContentsMargins(MARGE_TEXTE, haut, MARGE_TEXTE, bas);
    l->setSpacing(0);
    return w;
}

// `titre` and `note` are outputs the caller keeps for colouring. An empty `n` still creates the
// note, to be filled later.
QWidget* entete_carte(QWidget* parent, QLabel*& titre, QLabel*& note, const QString& t,
                      const QString& n) {
    auto* w = new QWidget(parent);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(14, 12, 14, 8);
    v->setSpacing(0);
    titre = etiquette(w, t, 13, true);
    v->addWidget(titre);
    v->addSpacing(2);
    note = etiquette(w, n, 10);
    enrouler(note, 380);
    v->addWidget(note);
    return w;
}

QLabel* texte_large(QWidget* parent, const QString& t, double taille) {
    QLabel* l = etiquette(parent, t, taille);
    l->setWordWrap(true);
    // A fixed width keeps the line length constant when the text is replaced, so only the height
    // varies.
    l->setFixedWidth(LARGEUR_TEXTE_LARGE);
    return l;
}

} // namespace veltora
