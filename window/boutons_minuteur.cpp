/*
 * Lays out three round buttons in a row, each in a cell above its caption, and passes clicks on to
 * callbacks assigned by the owner. The constructor installs the row layout, then cellule appends
 * the cells in call order. Later calls only relabel or recolour these same widgets.
 */
#include "window/boutons_minuteur.h"

#include "window/elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace veltora {

namespace {
// Applied on both sides of a cell; with no row spacing, the contents of neighbouring cells stand
// 16 px apart.
constexpr int MARGE_CELLULE = 8;
constexpr int ECART_LEGENDE = 6;
} // namespace

BoutonsMinuteur::BoutonsMinuteur(QWidget* parent, Timers& timers, const Clock& clock,
                                 const Palette& theme)
    : QWidget(parent) {
    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    reset_ = cellule(
        timers, clock, theme, "reset", QStringLiteral("Reset"), false, DIAMETRE_SECONDAIRE,
        [this] {
            // The callback is looked up at each click, so it can be assigned or replaced after
            // construction; while it is empty, a click does nothing.
            if (sur_reset) sur_reset();
        },
        legende_reset_);
    demarrer_ = cellule(
        timers, clock, theme, "lecture", QStringLiteral("Demarrer"), true, DIAMETRE_PRINCIPAL,
        [this] {
            if (sur_toggle) sur_toggle();
        },
        legende_demarrer_);
    passer_ = cellule(
        timers, clock, theme, "suivant", QStringLiteral("Passer"), false, DIAMETRE_SECONDAIRE,
        [this] {
            if (sur_skip) sur_skip();
        },
        legende_passer_);
}

// Returns the button and hands the caption back through sa_legende, which fills the matching
// member. Qt's parent ownership frees the cell and its contents with this widget.
CircleButton* BoutonsMinuteur::cellule(Timers& timers, const Clock& clock, const Palette& theme,
                                       const char* glyphe, const QString& legende, bool primary,
                                       int diametre, std::function<void()> action,
                                       QLabel*& sa_legende) {
    auto* boite = new QWidget(this);
    auto* v = new QVBoxLayout(boite);
    v->setContentsMargins(MARGE_CELLULE, 0, MARGE_CELLULE, 0);
    v->setSpacing(0);
    auto* bouton =
        new CircleButton(boite, timers, clock, glyphe, std::move(action), theme, primary, diametre);
    sa_legende = etiquette(boite, legende, 10);
    // A screen reader reads the button by the caption under it.
    bouton->setAccessibleName(legende);
    v->addWidget(bouton, 0, Qt::AlignHCenter);
    v->addSpacing(ECART_LEGENDE);
    v->addWidget(sa_legende, 0, Qt::AlignHCenter);
    // The cast relies on the constructor having installed a QHBoxLayout before the first call.
    static_cast<QHBoxLayout*>(layout())->addWidget(boite, 0, Qt::AlignBottom);
    return bouton;
}

void BoutonsMinuteur::set_bouton_principal(const std::string& glyphe, const std::string& libelle) {
    demarrer_->set_glyphe(glyphe);
    // The visible caption and the accessible name change together, or a screen reader would keep
    // announcing the former action.
    legende_demarrer_->setText(QString::fromStdString(libelle));
    demarrer_->setAccessibleName(QString::fromStdString(libelle));
}

void BoutonsMinuteur::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    for (CircleButton* b : {reset_, demarrer_, passer_}) {
        b->set_reduce_motion(t.reduce_motion);
        b->apply_theme(p, t.accent, p.bg);
    }
    for (QLabel* l : {legende_reset_, legende_demarrer_, legende_passer_})
        encrer(l, p.muted, p.bg);
}

} // namespace veltora
