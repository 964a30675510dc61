/*
 * Stacks four rows: a fixed title, two wrapped texts that start empty, and a pill beside a link.
 * remplir supplies the changing texts and decides whether the card is visible at all, so it has to
 * run before there is anything to read. The two actions are handed straight to the pill and the
 * link, and the card keeps no state of the programme.
 */
#include "window/reglages/carte_programme.h"

#include "controls/pilule.h"
#include "window/elements.h"

#include <QHBoxLayout>
#include <QLabel>

namespace veltora {

CarteDuProgramme::CarteDuProgramme(QWidget* parent, const Palette& theme,
                                   std::function<void()> basculer,
                                   std::function<void()> ouvrir_site)
    : CarteReglage(parent, theme) {
    QWidget* c = contenu();
    // Each rangee_texte call points `l` at the new row's layout, so a row must receive its widgets
    // before the next one is created.
    QHBoxLayout* l = nullptr;
    QWidget* r = rangee_texte(c, l, 20, 0);
    titre_ = etiquette(r, "7 jours pour mieux faire des pauses", 15, true);
    l->addWidget(titre_);
    l->addStretch(1);
    ajouter_rangee(r);

    r = rangee_texte(c, l, 10, 0);
    detail_ = texte_large(r, QString(), 13);
    l->addWidget(detail_);
    l->addStretch(1);
    ajouter_rangee(r);

    r = rangee_texte(c, l, 6, 0);
    exercice_ = texte_large(r, QString(), 12);
    l->addWidget(exercice_);
    l->addStretch(1);
    ajouter_rangee(r);

    r = rangee_texte(c, l, 12, 20);
    bouton_ = new Pilule(r, "Commencer", std::move(basculer), theme, "accent", 12, 32);
    l->addWidget(bouton_);
    l->addSpacing(10);
    site_ = new LienTexte(r, "Voir le site", 12, std::move(ouvrir_site));
    l->addWidget(site_);
    l->addStretch(1);
    ajouter_rangee(r);
}

void CarteDuProgramme::remplir(const std::optional<CarteProgramme>& textes) {
    // Without texts the card is hidden and the labels keep their previous content, which the next
    // filled call replaces before anyone sees it again.
    setVisible(textes.has_value());
    if (!textes) return;
    detail_->setText(QString::fromStdString(textes->detail));
    exercice_->setText(QString::fromStdString(textes->exercice));
    bouton_->set_texte(textes->bouton);
}

void CarteDuProgramme::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    teindre_fond(p);
    encrer(titre_, p.text, p.card);
    encrer(detail_, p.muted, p.card);
    encrer(exercice_, p.muted, p.card);
    encrer(site_, p.muted, p.card);
    // A theme whose phase map has no "short" entry falls back to the window's accent, so the end
    // iterator is not dereferenced.
    auto court = t.phases.find("short");
    bouton_->apply_theme(p, court == t.phases.end() ? t.accent : court->second, p.card);
}

} // namespace veltora
