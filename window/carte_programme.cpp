/*
 * Builds, fills and colours two cards made of stacked rows. Both constructors work alike: rangee
 * makes a row and hands back its layout, the row is filled, closed by a stretch, added to the card
 * and kept in rangees_ for later colouring. The constructors place the widgets and the apply_theme
 * methods colour them; the badge draws nothing until that has happened once. The programme card
 * also gets its changing texts from remplir, and presses leave through the callbacks given at
 * construction.
 */
#include "window/carte_programme.h"

#include "controls/formes.h"
#include "controls/pilule.h"
#include "controls/polices.h"
#include "window/elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace veltora {

namespace {

constexpr int MARGE = 20;
constexpr int LARGEUR_TEXTE = 520;

// Makes a row with the common side margins and points l at its new layout. Callers pass the same l
// for row after row, so whatever belongs to a row has to be added before the next call.
QWidget* rangee(QWidget* parent, QHBoxLayout*& l, int haut, int bas) {
    auto* w = new QWidget(parent);
    l = new QHBoxLayout(w);
    l->setContentsMargins(MARGE, haut, MARGE, bas);
    l->setSpacing(0);
    return w;
}

QLabel* texte_large(QWidget* parent, const QString& t, double taille) {
    QLabel* l = etiquette(parent, t, taille);
    l->setWordWrap(true);
    l->setFixedWidth(LARGEUR_TEXTE);
    return l;
}

// A vertical rule of 1 x 14 with 14 on each side.
QWidget* filet(QWidget* parent) {
    auto* f = new QWidget(parent);
    f->setFixedSize(1, 14);
    // The rule has no drawing of its own: it shows as a filled background, which is why
    // apply_theme gives it the separator colour as ground too.
    f->setAutoFillBackground(true);
    return f;
}

} // namespace

std::string couleur_miel(const std::string& theme_name) {
    // Only the exact name "dark" gets the first shade; another name, even an empty one, falls back
    // to the second.
    return theme_name == "dark" ? "#f7c948" : "#f2b705";
}

BadgeCollection::BadgeCollection(QWidget* parent) : QWidget(parent) {
    setFixedSize(88, 22);
}

void BadgeCollection::apply_theme(const Palette& theme, const std::string& miel) {
    theme_ = theme;
    miel_ = miel;
    update();
}

void BadgeCollection::paintEvent(QPaintEvent*) {
    // miel_ stays empty until the first apply_theme, so there is no colour to draw with before
    // that.
    if (miel_.empty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The corners outside the rounded shape must show the card's colour, so the whole rectangle is
    // filled first.
    p.fillRect(rect(), qcouleur(theme_.card));
    p.setPen(Qt::NoPen);
    p.setBrush(qcouleur(melange_hex(theme_.card, miel_, 0.18)));
    // A radius of 11, half the height of 22, makes the ends full half circles.
    p.drawRoundedRect(QRectF(0, 0, 88, 22), 11, 11);
    p.setBrush(qcouleur(miel_));
    p.drawEllipse(QRectF(9, 8, 7, 7));
    // The dot ends at 9 + 7 = 16, so placing the word at 23 leaves a gap of 7; 11 is the middle of
    // the height.
    dessiner_texte(p, QPointF(23, 11), "Collection", police(FAMILLES_TEXTE(), 10, true),
                   qcouleur(melange_hex(miel_, theme_.text, 0.55)), Ancre::ouest);
}

CarteCollection::CarteCollection(QWidget* parent, const Palette& theme,
                                 std::function<void()> ouvrir_site)
    : Card(parent, theme) {
    QWidget* c = contenu();
    QHBoxLayout* l = nullptr;
    QWidget* r = rangee(c, l, 20, 0);
    badge_ = new BadgeCollection(r);
    l->addWidget(badge_);
    l->addSpacing(9);
    titre_ = etiquette(r, "Orniva", 15, true);
    l->addWidget(titre_);
    l->addStretch(1);
    lignes()->addWidget(r);
    rangees_.push_back(r);

    r = rangee(c, l, 10, 0);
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
    lignes()->addWidget(r);
    rangees_.push_back(r);

    r = rangee(c, l, 12, 20);
    const char* mots[] = {"Exercices guidés", "Repères de bien-être", "Suivi des pauses"};
    for (const char* m : mots) {
        // A rule goes before each word except the first, as mots_ is still empty on the first
        // turn. Three words give two rules here, and the one added after the loop, before the
        // link, makes three.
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
    lignes()->addWidget(r);
    rangees_.push_back(r);
}

void CarteCollection::apply_theme(const TeintesFenetre& t, const std::string& theme_name) {
    const Palette& p = t.palette;
    Card::apply_theme(p, std::nullopt, p.bg);
    for (QWidget* r : rangees_)
        encrer(r, p.text, p.card);
    badge_->apply_theme(p, couleur_miel(theme_name));
    encrer(titre_, p.text, p.card);
    encrer(description_, p.muted, p.card);
    for (QLabel* m : mots_)
        encrer(m, p.muted, p.card);
    for (QWidget* f : filets_)
        encrer(f, p.separator, p.separator);
    encrer(lien_, t.accent, p.card);
}

CarteDuProgramme::CarteDuProgramme(QWidget* parent, const Palette& theme,
                                   std::function<void()> basculer,
                                   std::function<void()> ouvrir_site)
    : Card(parent, theme) {
    QWidget* c = contenu();
    QHBoxLayout* l = nullptr;
    QWidget* r = rangee(c, l, 20, 0);
    titre_ = etiquette(r, "7 jours pour mieux faire des pauses", 15, true);
    l->addWidget(titre_);
    l->addStretch(1);
    lignes()->addWidget(r);
    rangees_.push_back(r);

    r = rangee(c, l, 10, 0);
    detail_ = texte_large(r, QString(), 13);
    l->addWidget(detail_);
    l->addStretch(1);
    lignes()->addWidget(r);
    rangees_.push_back(r);

    r = rangee(c, l, 6, 0);
    exercice_ = texte_large(r, QString(), 12);
    l->addWidget(exercice_);
    l->addStretch(1);
    lignes()->addWidget(r);
    rangees_.push_back(r);

    r = rangee(c, l, 12, 20);
    bouton_ = new Pilule(r, "Commencer", std::move(basculer), theme, "accent", 12, 32);
    l->addWidget(bouton_);
    l->addSpacing(10);
    site_ = new LienTexte(r, "Voir le site", 12, std::move(ouvrir_site));
    l->addWidget(site_);
    l->addStretch(1);
    lignes()->addWidget(r);
    rangees_.push_back(r);
}

void CarteDuProgramme::remplir(const std::optional<CarteProgramme>& textes) {
    // Without texts the card hides and returns before reading them; the labels keep their old
    // contents until texts come back and overwrite them.
    setVisible(textes.has_value());
    if (!textes) return;
    detail_->setText(QString::fromStdString(textes->detail));
    exercice_->setText(QString::fromStdString(textes->exercice));
    bouton_->set_texte(textes->bouton);
}

void CarteDuProgramme::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    Card::apply_theme(p, std::nullopt, p.bg);
    for (QWidget* r : rangees_)
        encrer(r, p.text, p.card);
    encrer(titre_, p.text, p.card);
    encrer(detail_, p.muted, p.card);
    encrer(exercice_, p.muted, p.card);
    encrer(site_, p.muted, p.card);
    // Looked up with find, since a palette may come without a "short" phase; the pill then takes
    // the general accent.
    auto court = t.phases.find("short");
    bouton_->apply_theme(p, court == t.phases.end() ? t.accent : court->second, p.card);
}

} // namespace veltora
