/*
 * Lays out the settings page as a tab row above one shared pile of cards, in which only the active
 * tab's cards are visible. Every card goes through one insertion routine, which wraps it in a
 * holder widget, files the holder under its tab and orders it by rank. The tab table must list a
 * key before a card can be filed under it, and the place table gives each named card its tab and
 * rank. Building the cards wires the caller's actions into them and records them, so that later
 * theme changes reach them.
 */
#include "window/vue_reglages.h"

#include "window/geometrie.h"
#include "window/reglages/carte_aide.h"
#include "window/reglages/carte_bureau.h"
#include "window/reglages/carte_collection.h"
#include "window/reglages/carte_couleurs.h"
#include "window/reglages/carte_durees.h"
#include "window/reglages/carte_favoris.h"
#include "window/reglages/carte_options.h"
#include "window/reglages/carte_programme.h"
#include "window/reglages/carte_raccourcis.h"
#include "window/reglages/carte_stats.h"
#include "window/reglages/carte_voix.h"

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

// The index here is the card's rank, counted across all tabs but compared only within one:
// "flottant" is 5 and "couleurs" 6, so the first stays above the second even if added later. Each
// tab key must exist in SECTIONS, or the card is not inserted.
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
    // Creates an empty list for each tab. These entries decide which keys are known, so they must
    // exist before the first montrer_groupe, which ignores others.
    for (const auto& [cle, libelle] : SECTIONS())
        groupes_reglages_[cle];
    montrer_groupe("minuteur");
}

const std::vector<QWidget*>& VueReglages::cartes(const std::string& cle) const {
    // Static, so that the reference returned for an unknown key stays valid.
    static const std::vector<QWidget*> aucune;
    auto it = groupes_reglages_.find(cle);
    return it == groupes_reglages_.end() ? aucune : it->second;
}

void VueReglages::montrer_groupe(const std::string& cle) {
    if (!groupes_reglages_.count(cle)) return;
    groupe_actif_ = cle;
    // Visibility is set on the holders, not on the cards, so a card hidden on its own account
    // stays hidden when its tab comes back.
    for (auto& [groupe, cartes] : groupes_reglages_)
        for (QWidget* c : cartes)
            c->setVisible(groupe == cle);
    onglets_->marquer(cle);
    if (apres_changement) apres_changement();
}

void VueReglages::ajouter_carte(const std::string& cle, QWidget* carte) {
    // The table's size, 14, is above every named rank (0 to 13): a named card placed later still
    // goes before this one, and cards added this way keep their order of arrival.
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
    // Translates the position in the tab's list into one in the shared pile. With no later card in
    // this tab it goes to the pile's end, possibly after other tabs' cards, which is harmless as
    // they are never visible together.
    const int index = apres == liste.end() ? pile_cartes_->count() : pile_cartes_->indexOf(*apres);
    pile_cartes_->insertWidget(index, place);
    liste.insert(apres, place);
    rangs_[place] = rang;
    place->setVisible(cle == groupe_actif_);
    // Runs for every insertion, even into a hidden tab, so building the cards calls it once per
    // card.
    if (apres_changement) apres_changement();
}

void VueReglages::placer(const std::string& nom, CarteReglage* carte) {
    placer_carte(nom, carte);
    a_teindre_.push_back(carte);
}

void VueReglages::construire_cartes(Timers& timers, const Clock& clock, Reglages& reglages,
                                    ActionsCartes a) {
    // Only cards passed through placer count here, so one added earlier by ajouter_carte or
    // placer_carte does not stop the build.
    if (cartes_construites()) return;
    const Palette theme = palette_theme(reglages.get(CLE_DARK) ? "dark" : "light");
    CartesReglages& c = cartes_reglages_;

    c.durees = new CarteDurees(nullptr, theme, a.ajuster_duree);
    placer("durees", c.durees);
    c.favoris = new CarteFavoris(nullptr, theme);
    c.favoris->sur_enregistrer = a.enregistrer_favori;
    c.favoris->sur_oublier = a.oublier_favori;
    c.favoris->sur_renommer = a.renommer_favori;
    placer("favoris", c.favoris);
    c.bureau = new CarteBureau(nullptr, timers, clock, theme, reglages);
    c.bureau->sur_switch = a.basculer_bureau;
    c.bureau->sur_champ = a.champ_bureau;
    placer("bureau", c.bureau);

    const char* noms[] = {"pendant", "autour", "discretion"};
    for (std::size_t i = 0; i < c.options.size() && i < GROUPES_ALERTES().size(); ++i) {
        auto* carte = new CarteOptions(nullptr, timers, clock, theme, reglages,
                                       GROUPES_ALERTES()[i], a.basculer_option);
        if (carte->demarrage_session() && a.lier_demarrage)
            a.lier_demarrage(carte->demarrage_session());
        // Gathers the three cards' switches in one map; a key met twice keeps the last switch.
        for (auto& [cle, s] : carte->switches())
            c.switches[cle] = s;
        placer(noms[i], carte);
        c.options[i] = carte;
    }

    c.stats = new CarteStats(nullptr, theme, timers, a.resumer, a.exporter);
    placer("stats", c.stats);
    // Holds its own copies of the function and address, since the cards keep it after the
    // parameter a is gone.
    auto site = [ouvrir = a.ouvrir_lien, adresse = a.site] {
        if (ouvrir) ouvrir(adresse);
    };
    c.collection = new CarteCollection(nullptr, theme, site);
    placer("collection", c.collection);
    if (a.basculer_programme) {
        c.programme = new CarteDuProgramme(nullptr, theme, a.basculer_programme, site);
        placer("programme", c.programme);
    }
    c.voix = new CarteVoix(nullptr, theme, a.voix_suivante, a.essayer_voix);
    c.voix->avant_affichage = a.avant_voix;
    placer("voix", c.voix);
    c.couleurs = new CarteCouleurs(nullptr, theme, a.choisir_couleur, a.apres_nuancier);
    placer("couleurs", c.couleurs);
    c.raccourcis = new CarteRaccourcis(nullptr, theme);
    c.raccourcis->a_lier_au_bureau = a.raccourci_a_lier;
    placer("raccourcis", c.raccourcis);
    c.aide = new CarteAide(nullptr, theme, a.courriel, a.site, a.ouvrir_lien);
    placer("aide", c.aide);
}

// The tab row sits on the page: the rail's corners melt into bg.
void VueReglages::apply_theme(const TeintesFenetre& t) {
    onglets_->apply_theme(t.palette, std::nullopt, t.palette.bg);
    for (CarteReglage* c : a_teindre_)
        c->apply_theme(t);
}

} // namespace veltora
