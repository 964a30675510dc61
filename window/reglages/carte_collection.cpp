/*
 * Presents the content collection in three rows: a hand-painted badge with the title, a
 * description, then a line of short labels that ends with a link. The constructor creates the
 * widgets and keeps pointers to those that need colour. apply_theme then tints them and gives the
 * badge its palette and honey colour, without which the badge paints nothing.
 */
#include "window/reglages/carte_collection.h"

#include "controls/formes.h"
#include "controls/polices.h"
#include "window/elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace veltora {

namespace {

// A vertical rule of 1 x 14 with 14 on each side.
QWidget* filet(QWidget* parent) {
    auto* f = new QWidget(parent);
    f->setFixedSize(1, 14);
    // A plain child widget does not paint its background by default; without this the rule would
    // stay invisible.
    f->setAutoFillBackground(true);
    return f;
}

} // namespace

std::string couleur_miel(const std::string& theme_name) {
    return theme_name == "dark" ? "#f7c948" : "#f2b705";
}

BadgeCollection::BadgeCollection(QWidget* parent) : QWidget(parent) {
    // paintEvent draws with fixed coordinates for this size, so the two must change together; the
    // corner radius of 11 is half the height.
    setFixedSize(88, 22);
}

void BadgeCollection::apply_theme(const Palette& theme, const std::string& miel) {
    theme_ = theme;
    miel_ = miel;
    update();
}

void BadgeCollection::paintEvent(QPaintEvent*) {
    // Until apply_theme has run there is no colour to draw with.
    if (miel_.empty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The whole rectangle takes the card's colour first, so the corners outside the pill blend
    // into the card.
    p.fillRect(rect(), qcouleur(theme_.card));
    p.setPen(Qt::NoPen);
    p.setBrush(qcouleur(melange_hex(theme_.card, miel_, 0.18)));
    p.drawRoundedRect(QRectF(0, 0, 88, 22), 11, 11);
    p.setBrush(qcouleur(miel_));
    // The dot ends at x = 16, which leaves 7 px before the word at 23.
    p.drawEllipse(QRectF(9, 8, 7, 7));
    dessiner_texte(p, QPointF(23, 11), "Collection", police(FAMILLES_TEXTE(), 10, true),
                   qcouleur(melange_hex(miel_, theme_.text, 0.55)), Ancre::ouest);
}

CarteCollection::CarteCollection(QWidget* parent, const Palette& theme,
                                 std::function<void()> ouvrir_site)
    : CarteReglage(parent, theme) {
    QWidget* c = contenu();
    QHBoxLayout* l = nullptr;
    QWidget* r = rangee_texte(c, l, 20, 0);
    badge_ = new BadgeCollection(r);
    l->addWidget(badge_);
    l->addSpacing(9);
    titre_ = etiquette(r, "Orniva", 15, true);
    l->addWidget(titre_);
    l->addStretch(1);
    ajouter_rangee(r);

    // r and l are reused: rangee_texte points l at the new row's layout, so what follows goes into
    // that row. Each row must be finished before the next call.
    r = rangee_texte(c, l, 10, 0);
    description_ = texte_large(
        r,
        QString::fromUtf8(
            "L'ensemble de ce que l'application ouvre pendant une pause : des exercices guidés, "
            "des repères de bien-être au poste de travail, et le suivi de ce que tu fais "
            "réellement. C'est cette collection qui alimente la question posée au début de "
            "chaque pause, et elle s'étoffe sans que tu aies à y toucher."),
        13);
    l->addWidget(description_);
    l->addStretch(1);
    ajouter_rangee(r);

    r = rangee_texte(c, l, 12, 20);
    const char* mots[] = {"Exercices guidés", "Repères de bien-être", "Suivi des pauses"};
    for (const char* m : mots) {
        // A rule goes before each word except the first, so three words get two rules. A third,
        // added after the loop, sets off the link.
        if (!mots_.empty()) {
            l->addSpacing(14);
            filets_.push_back(filet(r));
            l->addWidget(filets_.back());
            l->addSpacing(14);
        }
        mots_.push_back(etiquette(r, QString::fromUtf8(m), 12));
        l->addWidget(mots_.back());
    }
    l->addSpacing(14);
    filets_.push_back(filet(r));
    l->addWidget(filets_.back());
    l->addSpacing(14);
    lien_ = new LienTexte(r, "Parcourir la collection", 12, std::move(ouvrir_site));
    lien_->setFont(police(FAMILLES_TEXTE(), 12, true));
    l->addWidget(lien_);
    l->addStretch(1);
    ajouter_rangee(r);
}

void CarteCollection::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    teindre_fond(p);
    // The theme's name is recovered by comparing palettes: one equal to the dark palette counts as
    // dark, anything else as light. A dark palette altered in any compared value would therefore
    // get the light theme's honey.
    const std::string theme_name = p == palette_theme("dark") ? "dark" : "light";
    badge_->apply_theme(p, couleur_miel(theme_name));
    encrer(titre_, p.text, p.card);
    encrer(description_, p.muted, p.card);
    for (QLabel* m : mots_)
        encrer(m, p.muted, p.card);
    // Ink and background get the same colour because a rule is nothing but its filled background.
    for (QWidget* f : filets_)
        encrer(f, p.separator, p.separator);
    encrer(lien_, t.accent, p.card);
}

} // namespace veltora
