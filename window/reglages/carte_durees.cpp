/*
 * Lays out one row per entry of BORNES_DUREE, a caption beside a quick-step rail, with the same
 * index used for the table, the captions and the rails. A rail's callback only passes its key and
 * step on to `ajuster`; the values shown are written by rafraichir from the settings it is given.
 * Palette and lock state are both kept, because a refresh and a theme change each recolour the
 * captions and need what the other last set.
 */
#include "window/reglages/carte_durees.h"

#include "controls/rail_rapide.h"
#include "core/rythmes.h"
#include "window/elements.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace veltora {

CarteDurees::CarteDurees(QWidget* parent, const Palette& theme,
                         std::function<void(const std::string&, int)> ajuster)
    : CarteReglage(parent, theme), theme_(theme) {
    titre_ = texte_libre(contenu(), "Durées", 15, true);
    titre_->setContentsMargins(20, 20, 20, 4);
    lignes()->addWidget(titre_);
    // The table must hold exactly four entries: a fifth would index past the arrays, and a missing
    // one would leave a null rail for apply_theme to dereference.
    for (std::size_t i = 0; i < BORNES_DUREE.size(); ++i) {
        const Bornes& b = BORNES_DUREE[i];
        auto* ligne = new QWidget(contenu());
        QHBoxLayout* h = rangee_horizontale(ligne, 20, 8, 20, 0);
        libelles_[i] = texte_libre(ligne, b.libelle, 12);
        // One width for each caption, whatever its text, so that the rails line up: an average
        // character of 7 px gives 98 px.
        libelles_[i]->setFixedWidth(QFontMetrics(libelles_[i]->font()).averageCharWidth() * 14);
        // The lambda takes its own copy of the key, as `b` exists only inside this loop.
        std::string cle = b.cle;
        rails_[i] = new RailRapide(
            ligne, {-5, -1, 1, 5},
            [ajuster, cle](int pas) {
                if (ajuster) ajuster(cle, pas);
            },
            theme, 210, 32, std::string("card"), 12);
        rails_[i]->setFixedSize(210, 32);
        rails_[i]->setAccessibleName(QString::fromUtf8(b.libelle));
        h->addWidget(libelles_[i]);
        h->addWidget(rails_[i]);
        h->addStretch(1);
        lignes()->addWidget(ligne);
    }
    lignes()->addWidget(cale(16));
}

void CarteDurees::rafraichir(const Json& cfg, bool verrou) {
    // Kept so that a later apply_theme still mutes the captions of a locked card.
    verrou_ = verrou;
    for (std::size_t i = 0; i < BORNES_DUREE.size(); ++i) {
        rails_[i]->set_valeur(valeur_rail(cfg, BORNES_DUREE[i].cle));
        encrer(libelles_[i], verrou ? theme_.muted : theme_.text, theme_.card);
    }
}

void CarteDurees::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    theme_ = p;
    teindre_fond(p);
    encrer(titre_, p.text, p.card);
    for (std::size_t i = 0; i < rails_.size(); ++i) {
        rails_[i]->apply_theme(p, std::nullopt, p.card);
        encrer(libelles_[i], verrou_ ? p.muted : p.text, p.card);
    }
}

} // namespace veltora
