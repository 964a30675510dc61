/*
 * Defines the table of window keys and the card that lists it: eight rows from the table, a ninth
 * for the global shortcut, then a line on the command-line options. The header note and the ninth
 * description have two wordings, and montrer_raccourci_global switches between them. The
 * constructor starts with the one claiming the key works everywhere, and each showing of the card
 * asks `a_lier_au_bureau` again. Keys and descriptions sit in two parallel vectors whose last
 * element is the global shortcut.
 */
#include "window/reglages/carte_raccourcis.h"

#include "controls/pilule.h"
#include "controls/polices.h"
#include "window/elements.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace veltora {

// The card reads only `affiche` and `description`; the other fields serve to bind the key. The
// array size is part of the return type, so adding a row means changing it here and in the header.
const std::array<Raccourci, 8>& RACCOURCIS() {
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

CarteRaccourcis::CarteRaccourcis(QWidget* parent, const Palette& theme)
    : CarteReglage(parent, theme) {
    // The note starts empty because montrer_raccourci_global writes it at the end of the
    // constructor.
    QWidget* e = entete_carte(contenu(), titre_, note_, "Raccourcis clavier", QString());
    ajouter_rangee(e);

    auto* grille = new QWidget(contenu());
    auto* g = new QGridLayout(grille);
    g->setContentsMargins(14, 0, 14, 6);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(0);
    g->setColumnStretch(1, 1);
    const QFont f_touche = police(FAMILLES_CHIFFRES(), 11, true);
    // The width of thirteen zeros in the key font, shared by all rows so that the descriptions
    // start in one column: 8 px digits give 104 px.
    const int largeur = QFontMetrics(f_touche).horizontalAdvance(QString(13, QChar('0')));
    auto ajouter = [&](const char* affiche, const char* description) {
        // Read before the push below, so the grid row equals the index in both vectors.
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
    // Must stay the last row added: montrer_raccourci_global rewrites `descriptions_.back()`.
    ajouter(RACCOURCI_GLOBAL.affiche, RACCOURCI_GLOBAL.description);
    ajouter_rangee(grille);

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
    ajouter_rangee(pied);
    // Comes after the rows, since back() on an empty vector is undefined. The hook cannot have
    // been assigned yet, hence the fixed `false`.
    montrer_raccourci_global(false);
}

// With `a_lier` true, the note drops its claim about the last key and the last row explains how to
// bind it. It can be called repeatedly in either direction, as each call sets both texts and the
// wrapping.
void CarteRaccourcis::montrer_raccourci_global(bool a_lier) {
    note_->setText(a_lier ? QString::fromUtf8("Ils agissent quand la fenêtre est au premier plan.")
                          : QString::fromUtf8("Ils agissent quand la fenêtre est au premier plan, "
                                              "sauf le dernier, qui marche partout."));
    enrouler(note_, 380);
    QLabel* d = descriptions_.back();
    d->setText(QString::fromUtf8(a_lier ? RACCOURCI_A_LIER : RACCOURCI_GLOBAL.description));
    if (a_lier) {
        enrouler(d, 420);
    } else {
        // Undoes the wrapping of the other branch. The sizes are Qt's defaults for an
        // unconstrained widget; without them the short text could keep the bounds set for the long
        // one.
        d->setWordWrap(false);
        d->setMinimumSize(0, 0);
        d->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void CarteRaccourcis::showEvent(QShowEvent* e) {
    // An empty hook counts as false. The texts are set before the base class handles the event, so
    // the card appears with the right wording.
    montrer_raccourci_global(a_lier_au_bureau && a_lier_au_bureau());
    CarteReglage::showEvent(e);
}

void CarteRaccourcis::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    teindre_fond(p);
    encrer(titre_, p.text, p.card);
    encrer(note_, p.muted, p.card);
    for (QLabel* k : touches_)
        encrer(k, t.accent, p.card);
    for (QLabel* d : descriptions_)
        encrer(d, p.text, p.card);
    encrer(commandes_, p.muted, p.card);
}

} // namespace veltora
