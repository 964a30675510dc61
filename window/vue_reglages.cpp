#include "window/vue_reglages.h"

#include "window/geometrie.h"

#include <QVBoxLayout>
#include <algorithm>

namespace veltora {

const OngletsReglages::Sections& SECTIONS() {
    static const OngletsReglages::Sections s = {
        {"minuteur", "Minuteur"}, {"pauses", "Pauses"},         {"apparence", "Apparence"},
        {"alertes", "Alertes"},   {"raccourcis", "Raccourcis"}, {"suivi", "Suivi"},
    };
    return s;
}

const std::vector<PlaceCarte>& PLACES_CARTES() {
    static const std::vector<PlaceCarte> p = {
        {"durees", "minuteur"},    {"favoris", "minuteur"}, {"bureau", "minuteur"},
        {"collection", "pauses"},  {"programme", "pauses"}, {"flottant", "apparence"},
        {"couleurs", "apparence"}, {"pendant", "alertes"},  {"autour", "alertes"},
        {"discretion", "alertes"}, {"voix", "alertes"},     {"raccourcis", "raccourcis"},
        {"aide", "raccourcis"},    {"stats", "suivi"},
    };
    return p;
}

VueReglages::VueReglages(QWidget* parent, const Palette& theme) : QWidget(parent) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, ESPACE_HAUT, 0, 0);
    v->setSpacing(0);
    onglets_ = new OngletsReglages(
        this, SECTIONS(), [this](const std::string& cle) { montrer_groupe(cle); }, theme,
        LARGEUR_CONTENU);
    onglets_->setFixedSize(LARGEUR_CONTENU, OngletsReglages::HAUTEUR);
    v->addWidget(onglets_);
    v->addSpacing(ESPACE_CARTES);
    zone_ = new QWidget(this);
    pile_cartes_ = new QVBoxLayout(zone_);
    pile_cartes_->setContentsMargins(0, 0, 0, 0);
    pile_cartes_->setSpacing(0);
    v->addWidget(zone_);
    v->addStretch(1);
    for (const auto& [cle, libelle] : SECTIONS())
        groupes_reglages_[cle];
    montrer_groupe("minuteur");
}

const std::vector<QWidget*>& VueReglages::cartes(const std::string& cle) const {
    static const std::vector<QWidget*> aucune;
    auto it = groupes_reglages_.find(cle);
    return it == groupes_reglages_.end() ? aucune : it->second;
}

void VueReglages::montrer_groupe(const std::string& cle) {
    if (!groupes_reglages_.count(cle)) return;
    groupe_actif_ = cle;
    for (auto& [groupe, cartes] : groupes_reglages_)
        for (QWidget* c : cartes)
            c->setVisible(groupe == cle);
    onglets_->marquer(cle);
    if (apres_changement) apres_changement();
}

void VueReglages::ajouter_carte(const std::string& cle, QWidget* carte) {
    inserer(cle, carte, int(PLACES_CARTES().size()));
}

void VueReglages::placer_carte(const std::string& nom, QWidget* carte) {
    const auto& places = PLACES_CARTES();
    for (std::size_t i = 0; i < places.size(); ++i)
        if (nom == places[i].nom) return inserer(places[i].onglet, carte, int(i));
}

void VueReglages::inserer(const std::string& cle, QWidget* carte, int rang) {
    auto it = groupes_reglages_.find(cle);
    if (it == groupes_reglages_.end() || !carte) return;
    // Each card brings its own 12 px above it, so a hidden card leaves no gap.
    auto* place = new QWidget(zone_);
    auto* v = new QVBoxLayout(place);
    v->setContentsMargins(0, ECART_CARTES, 0, 0);
    v->setSpacing(0);
    carte->setParent(place);
    v->addWidget(carte);
    // Before the first card of a later rank; the pile holds every tab's cards, hidden or not.
    std::vector<QWidget*>& liste = it->second;
    auto apres =
        std::find_if(liste.begin(), liste.end(), [&](QWidget* c) { return rangs_[c] > rang; });
    const int index = apres == liste.end() ? pile_cartes_->count() : pile_cartes_->indexOf(*apres);
    pile_cartes_->insertWidget(index, place);
    liste.insert(apres, place);
    rangs_[place] = rang;
    place->setVisible(cle == groupe_actif_);
    if (apres_changement) apres_changement();
}

// The tab row sits on the page: the rail's corners melt into bg.
void VueReglages::apply_theme(const TeintesFenetre& t) {
    onglets_->apply_theme(t.palette, std::nullopt, t.palette.bg);
    for (auto& f : themes_)
        f(t);
}

} // namespace veltora
