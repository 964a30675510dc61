/*
 * Builds a row of four pills, each wired at construction to one callback of the caller, and
 * recolours them with the theme. The row keeps no countdown: the caller passes the remaining
 * seconds in.
 */
#include "window/pause/actions_pause.h"

#include "controls/pilule.h"
#include "window/elements.h"

#include <QHBoxLayout>
#include <string>

namespace veltora {

ActionsPause::ActionsPause(QWidget* parent, const Palette& theme, Actions a) : QWidget(parent) {
    terminer_ = new Pilule(this, "Terminer", std::move(a.terminer), theme, "accent");
    reporter_ = new Pilule(this, "Plus tard", std::move(a.reporter), theme, "neutre");
    passer_ = new Pilule(this, "Passer", std::move(a.passer), theme, "neutre");
    autre_ = new Pilule(this, "Une autre", std::move(a.autre), theme, "neutre");
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 16, 0, 0);
    h->setSpacing(8); // 4 px on each side of every pill
    for (Pilule* p : {terminer_, reporter_, passer_, autre_})
        h->addWidget(p);
    // Takes up the spare width, which keeps the pills together at the start of the row.
    h->addStretch(1);
    setAutoFillBackground(true);
}

// With reste = 12 the pill reads "Passer dans 12 s" in the faint tone; zero or less restores the
// plain label. The callback given at construction stays in place.
void ActionsPause::maj_bouton_passer(int reste) {
    if (reste > 0) {
        passer_->set_texte("Passer dans " + std::to_string(reste) + " s");
        passer_->set_ton("discret");
    } else {
        passer_->set_texte("Passer");
        passer_->set_ton("neutre");
    }
}

void ActionsPause::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    encrer(this, p.text, p.card);
    for (Pilule* pl : {terminer_, reporter_, passer_, autre_})
        pl->apply_theme(p, t.accent, p.card);
}

} // namespace veltora
