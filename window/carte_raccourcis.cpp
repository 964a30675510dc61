/*
 * Holds the table of window keys, the shortening of a web address to its host, and the two cards
 * that show the keys and the ways to get help. CarteRaccourcis fills its grid straight from
 * RACCOURCIS, then adds the global shortcut, so a key added to the table appears in the card
 * without further work. CarteAide turns the mail and site addresses into pills that hand the full
 * address to the callback. Both cards share entete for their heading and colour their rows through
 * rangees_ in apply_theme.
 */
#include "window/carte_raccourcis.h"

#include "controls/pilule.h"
#include "controls/polices.h"
#include "platform/shared/systeme.h"
#include "window/elements.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace veltora {

const std::array<Raccourci, 8>& RACCOURCIS() {
    // Built on the first call and shared by reference from then on. Adding a row means changing
    // the array size here and in the function's return type.
    static const std::array<Raccourci, 8> r = {{
        {Qt::Key_Space, "<space>", "Espace", "Demarrer, ou mettre en pause", "toggle"},
        {Qt::Key_R, "<r> <R>", "R", "Remettre le cycle a zero", "reset"},
        {Qt::Key_S, "<s> <S>", "S", "Passer a la phase suivante", "skip"},
        {Qt::Key_M, "<m> <M>", "M", "Ramener le minuteur flottant sous la souris",
         "ramener_minuteur"},
        {Qt::Key_D, "<d> <D>", "D", "Basculer entre theme clair et theme sombre", "toggle_theme"},
        {Qt::Key_F, "<f> <F>", "F", "Afficher ou masquer le minuteur flottant", "basculer_overlay"},
        {Qt::Key_Comma, "<comma>", "Virgule", "Ouvrir ou fermer les reglages", "basculer_reglages"},
        {Qt::Key_Escape, "<Escape>", "Echap", "Revenir a l'accueil", "cacher_reglages"},
    }};
    return r;
}

std::string hote_site(const std::string& adresse) {
    std::string reste = adresse;
    auto schema = reste.find("://");
    if (schema != std::string::npos) reste = reste.substr(schema + 3);
    // The path, query and fragment go before the search for '@', so that an '@' further down the
    // address can't be taken for the end of a user name.
    auto fin = reste.find_first_of("/?#");
    if (fin != std::string::npos) reste = reste.substr(0, fin);
    auto at = reste.rfind('@');
    if (at != std::string::npos) reste = reste.substr(at + 1);
    // The port is looked for last, since the user part just removed may hold a ':' of its own.
    // "hote:8080/x" is down to "hote:8080" by now and ends as "hote".
    auto port = reste.find(':');
    if (port != std::string::npos) reste = reste.substr(0, port);
    // An address such as "/x" leaves nothing once cut; the whole address is given back so that a
    // label is not blank.
    return reste.empty() ? adresse : reste;
}

namespace {

// Builds the heading shared by both cards; the two labels come back through the reference
// parameters so that the calling card can colour them later.
QWidget* entete(QWidget* parent, QLabel*& titre, QLabel*& note, const QString& t,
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

} // namespace

CarteRaccourcis::CarteRaccourcis(QWidget* parent, const Palette& theme) : Card(parent, theme) {
    QWidget* e = entete(contenu(), titre_, note_, "Raccourcis clavier",
                        QString::fromUtf8("Ils agissent quand la fenêtre est au premier plan, "
                                          "sauf le dernier, qui marche partout."));
    lignes()->addWidget(e);
    rangees_.push_back(e);

    auto* grille = new QWidget(contenu());
    auto* g = new QGridLayout(grille);
    g->setContentsMargins(14, 0, 14, 6);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(0);
    g->setColumnStretch(1, 1);
    const QFont f_touche = police(FAMILLES_CHIFFRES(), 11, true);
    // One width for the whole key column, taken from 13 digits in the key font, keeps the
    // descriptions aligned.
    const int largeur = QFontMetrics(f_touche).horizontalAdvance(QString(13, QChar('0')));
    auto ajouter = [&](const char* affiche, const char* description) {
        // The row number is the count of keys so far, read before the push_back below. Both
        // vectors grow together, so i means the same row in the grid, touches_ and descriptions_.
        int i = static_cast<int>(touches_.size());
        auto* t = new QLabel(QString::fromUtf8(affiche), grille);
        t->setFont(f_touche);
        t->setFixedWidth(largeur);
        t->setContentsMargins(0, 2, 0, 2);
        auto* d = etiquette(grille, QString::fromUtf8(description), 11);
        d->setContentsMargins(0, 2, 0, 2);
        g->addWidget(t, i, 0);
        g->addWidget(d, i, 1);
        touches_.push_back(t);
        descriptions_.push_back(d);
    };
    for (const Raccourci& r : RACCOURCIS())
        ajouter(r.affiche, r.description);
    // Has to stay last: the note above says the last shortcut is the one that works everywhere.
    // After the table's eight rows it gets index 8.
    ajouter(RACCOURCI_GLOBAL.affiche, RACCOURCI_GLOBAL.description);
    lignes()->addWidget(grille);
    rangees_.push_back(grille);

    // For a key bound in the desktop's own settings, a status bar or a script.
    auto* pied = new QWidget(contenu());
    auto* v = new QVBoxLayout(pied);
    v->setContentsMargins(14, 0, 14, 12);
    commandes_ = etiquette(pied,
                           QString::fromUtf8("En ligne de commande : veltora --basculer, --passer, "
                                             "--reinitialiser, --afficher, --etat"),
                           10);
    enrouler(commandes_, 560);
    v->addWidget(commandes_);
    lignes()->addWidget(pied);
    rangees_.push_back(pied);
}

void CarteRaccourcis::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    Card::apply_theme(p, std::nullopt, p.bg);
    for (QWidget* r : rangees_)
        encrer(r, p.text, p.card);
    encrer(titre_, p.text, p.card);
    encrer(note_, p.muted, p.card);
    for (QLabel* k : touches_)
        encrer(k, t.accent, p.card);
    for (QLabel* d : descriptions_)
        encrer(d, p.text, p.card);
    encrer(commandes_, p.muted, p.card);
}

CarteAide::CarteAide(QWidget* parent, const Palette& theme, const std::string& courriel,
                     const std::string& site, std::function<void(const std::string&)> ouvrir)
    : Card(parent, theme) {
    QWidget* e =
        entete(contenu(), titre_, note_, "Assistance",
               QString::fromUtf8("Une question, un souci, une idée : écris-nous, on répond."));
    lignes()->addWidget(e);
    rangees_.push_back(e);

    auto* r = new QWidget(contenu());
    auto* l = new QHBoxLayout(r);
    l->setContentsMargins(14, 0, 14, 12);
    l->setSpacing(0);
    // Both pills capture ouvrir and the address by value, because the address parameters are
    // references that may be gone by the time of a press.
    courriel_ = new Pilule(
        r, courriel, [ouvrir, courriel] { ouvrir("mailto:" + courriel); }, theme, "accent", 10, 28);
    l->addWidget(courriel_);
    l->addSpacing(8);
    // Shows only the host but opens the full address.
    site_ = new Pilule(
        r, hote_site(site), [ouvrir, site] { ouvrir(site); }, theme, "neutre", 10, 28);
    l->addWidget(site_);
    l->addSpacing(8);
    l->addStretch(1);
    lignes()->addWidget(r);
    rangees_.push_back(r);

    auto* b = new QWidget(contenu());
    auto* bl = new QHBoxLayout(b);
    bl->setContentsMargins(14, 0, 14, 12);
    version_ = etiquette(b, QString::fromStdString(std::string(APP_NAME) + " " + VERSION), 10);
    bl->addWidget(version_);
    bl->addStretch(1);
    lignes()->addWidget(b);
    rangees_.push_back(b);
}

void CarteAide::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    Card::apply_theme(p, std::nullopt, p.bg);
    for (QWidget* r : rangees_)
        encrer(r, p.text, p.card);
    encrer(titre_, p.text, p.card);
    encrer(note_, p.muted, p.card);
    encrer(version_, p.muted, p.card);
    courriel_->apply_theme(p, t.accent, p.card);
    site_->apply_theme(p, t.accent, p.card);
}

} // namespace veltora
