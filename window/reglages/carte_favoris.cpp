/*
 * Shows the saved rhythms as rows rebuilt from the settings, each with an editable name, its
 * minutes and a removal pill, above a pill that saves the current rhythm. The card writes no
 * setting itself: edits and clicks leave through the `sur_` callbacks with the row's index. After
 * the saved list changes, rafraichir has to run again, or rows and indexes no longer match it.
 * Rebuilding and theme changes both end in teindre_liste, which colours the rows from the stored
 * palette and accent.
 */
#include "window/reglages/carte_favoris.h"

#include "controls/pilule.h"
#include "controls/polices.h"
#include "core/config.h"
#include "window/elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace veltora {

// A palette carries no accent here, so the text colour stands in until the first apply_theme.
CarteFavoris::CarteFavoris(QWidget* parent, const Palette& theme)
    : CarteReglage(parent, theme), theme_(theme), accent_(theme.text) {
    titre_ = texte_libre(contenu(), "Mes rythmes", 13);
    titre_->setContentsMargins(14, 12, 14, 2);
    texte_ = texte_libre(contenu(),
                         "Les trois premiers sont fournis. Enregistré le rythme actuel pour le "
                         "retrouver d'un clic dans la fenetre.",
                         10);
    texte_->setContentsMargins(14, 8, 14, 0);
    enrouler(texte_, 340);
    liste_ = new QWidget(contenu());
    pile_ = new QVBoxLayout(liste_);
    pile_->setContentsMargins(14, 0, 14, 0);
    pile_->setSpacing(0);
    auto* bas = new QWidget(contenu());
    QHBoxLayout* h = rangee_horizontale(bas, 14, 10, 14, 14);
    // The callback is looked up at click time, so it can be assigned after the card is built.
    enregistrer_ = new Pilule(
        bas, "Enregistrer le rythme actuel",
        [this] {
            if (sur_enregistrer) sur_enregistrer();
        },
        theme, "accent", 10, 28);
    h->addWidget(enregistrer_);
    h->addStretch(1);
    lignes()->addWidget(titre_);
    lignes()->addWidget(texte_);
    lignes()->addWidget(liste_);
    lignes()->addWidget(bas);
}

void CarteFavoris::rafraichir(const Json& cfg) {
    // A "Retirer" pill may be the one being pressed: the old rows go once the event is over.
    if (vide_) lignes_.push_back(vide_);
    // The placeholder was pushed in with the rows, so one loop retires both kinds.
    for (QWidget* l : lignes_) {
        // deleteLater waits for the event loop, so the old row is hidden and taken out of the
        // layout now; otherwise it would stay visible beside the new ones.
        l->hide();
        pile_->removeWidget(l);
        l->deleteLater();
    }
    // These vectors point into rows about to be deleted, and teindre_liste walks them below, so
    // they are emptied before the rebuild.
    lignes_.clear();
    champs_.clear();
    minutes_.clear();
    retirer_.clear();
    vide_ = nullptr;
    Json favoris = lire(cfg, CLE_FAVORIS);
    // A value that is not an array is treated like an empty list and gives the placeholder line.
    if (!favoris.is_array() || favoris.empty()) {
        vide_ = texte_libre(liste_, "Aucun rythme enregistré pour l'instant.", 10);
        vide_->setContentsMargins(0, 3, 0, 3);
        pile_->addWidget(vide_);
    } else {
        for (std::size_t i = 0; i < favoris.size(); ++i) {
            const Json& f = favoris[i];
            auto* ligne = new QWidget(liste_);
            QHBoxLayout* h = rangee_horizontale(ligne, 0, 3, 0, 3);
            QLineEdit* champ = champ_plat(ligne, police(FAMILLES_TEXTE(), 11), 16);
            champ->setText(QString::fromStdString(cfg_texte(f, "nom")));
            champ->setAccessibleName(QStringLiteral("Nom du rythme"));
            // textEdited fires for the user's typing but not for setText, so filling the field
            // does not report a rename. With `ligne` as context, the connection ends with the row.
            QObject::connect(champ, &QLineEdit::textEdited, ligne, [this, i](const QString& t) {
                if (sur_renommer) sur_renommer(i, t.toStdString());
            });
            // Divides the stored number by 60, drops the fraction and shows at least 1: 1500 gives
            // 25, 90 gives 1, and 30 gives 0, raised to 1. A missing or non-numeric value also
            // shows 1.
            auto m = [&](const char* k) {
                return f.is_object() && f.contains(k) && f[k].is_number()
                           ? std::max(1LL, (long long)(f[k].get<double>() / 60))
                           : 1LL;
            };
            QLabel* minutes =
                etiquette(ligne, QString("  %1 / %2 min").arg(m("work")).arg(m("short")), 11);
            minutes->setFont(police(FAMILLES_CHIFFRES(), 11));
            auto* retirer = new Pilule(
                ligne, "Retirer",
                [this, i] {
                    if (sur_oublier) sur_oublier(i);
                },
                theme_, "discret", 10, 26);
            h->addWidget(champ);
            h->addWidget(minutes);
            h->addStretch(1);
            h->addWidget(retirer);
            pile_->addWidget(ligne);
            lignes_.push_back(ligne);
            champs_.push_back(champ);
            minutes_.push_back(minutes);
            retirer_.push_back(retirer);
        }
    }
    // Colours the new widgets at once instead of leaving them until the next theme change.
    teindre_liste();
}

void CarteFavoris::teindre_liste() {
    const Palette& p = theme_;
    if (vide_) encrer(vide_, p.muted, p.card);
    for (QLineEdit* c : champs_)
        teindre_champ(c, p);
    for (QLabel* m : minutes_)
        encrer(m, p.muted, p.card);
    for (Pilule* r : retirer_)
        r->apply_theme(p, accent_, p.card);
}

void CarteFavoris::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    // Stored before teindre_liste runs, since it reads these members and not `t`.
    theme_ = p;
    accent_ = t.accent;
    teindre_fond(p);
    encrer(titre_, p.text, p.card);
    encrer(texte_, p.muted, p.card);
    enregistrer_->apply_theme(p, t.accent, p.card);
    teindre_liste();
}

} // namespace veltora
