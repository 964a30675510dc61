#include "window/reglages/carte_voix.h"

#include "controls/pilule.h"
#include "window/elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <utility>

namespace veltora {

std::string voix_apres(const std::vector<std::string>& liste, const std::string& actuelle) {
    if (liste.size() <= 1) return actuelle;
    auto it = std::find(liste.begin(), liste.end(), actuelle);
    std::size_t i = it == liste.end() ? 0 : static_cast<std::size_t>(it - liste.begin());
    return liste[(i + 1) % liste.size()];
}

std::string note_voix(std::size_t n) {
    if (n == 0)
        return "Aucune voix francaise supplementaire n'est installee sur cette machine : la voix "
               "du systeme est utilisee.";
    return "Cliquez sur le nom pour passer a la voix suivante. " + std::to_string(n) +
           " voix francaises sont installees.";
}

CarteVoix::CarteVoix(QWidget* parent, const Palette& theme, std::function<void()> voix_suivante,
                     std::function<void()> essayer_voix)
    : CarteReglage(parent, theme) {
    rangee_ = new QWidget(contenu());
    auto* l = new QHBoxLayout(rangee_);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(0);
    libelle_ = etiquette(rangee_, "Voix", 13);
    l->addWidget(libelle_);
    l->addStretch(1);
    nom_ = new Pilule(rangee_, VOIX_SYSTEME, std::move(voix_suivante), theme, "neutre", 11, 28);
    l->addWidget(nom_);
    l->addSpacing(8);
    ecouter_ = new Pilule(rangee_, "Écouter", std::move(essayer_voix), theme, "discret", 10, 28);
    l->addWidget(ecouter_);
    lignes()->addWidget(rangee_);

    auto* bas = new QWidget(contenu());
    auto* v = new QHBoxLayout(bas);
    v->setContentsMargins(14, 0, 14, 12);
    note_ = etiquette(bas, "Cliquez sur le nom pour changer de voix.", 10);
    note_->setWordWrap(true);
    note_->setFixedWidth(340);
    v->addWidget(note_);
    v->addStretch(1);
    lignes()->addWidget(bas);
}

void CarteVoix::refresh_voix(const std::string& voix, std::size_t n) {
    nom_->set_texte(voix.empty() ? VOIX_SYSTEME : voix);
    QString t = QString::fromStdString(note_voix(n));
    if (note_->text() != t) note_->setText(t);
}

void CarteVoix::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    teindre_fond(p);
    encrer(libelle_, p.text, p.card);
    encrer(note_, p.muted, p.card);
    nom_->apply_theme(p, t.accent, p.card);
    ecouter_->apply_theme(p, t.accent, p.card);
}

void CarteVoix::showEvent(QShowEvent* e) {
    if (avant_affichage) std::exchange(avant_affichage, nullptr)();
    Card::showEvent(e);
}

} // namespace veltora
