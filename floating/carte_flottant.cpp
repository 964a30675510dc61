/*
 * Lays out the card row by row and ties each control to a handler that writes one setting. The
 * constructor creates the widgets first and ends with apply_theme, which colours them and
 * highlights the stored choices. Shape, typeface and colour clicks store the choice, then mark
 * their row from what the settings now hold, so the settings remain the one source of what is
 * highlighted. The slider handler only refreshes its percentage label. Finding the timer and
 * switching the theme are passed out through the actions, and the accent colour is asked for
 * through them too.
 */
#include "floating/carte_flottant.h"

#include "controls/card.h"
#include "controls/curseur.h"
#include "controls/nuancier.h"
#include "controls/pilule.h"
#include "controls/polices.h"
#include "window/elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace veltora {

namespace {

// One slider row. The bounds and the step are whole percentages, and mini is also the value shown
// while the setting is absent.
struct DefCurseur {
    Cle<long long> cle;
    const char* libelle;
    int mini, maxi, pas;
};
// These bounds match the clamps of facteur_overlay and alpha_repos: 50 to 400 becomes 0.5 to 4.0,
// and 5 to 100 becomes 0.05 to 1.0. Widening a range here alone would let the slider move with no
// effect on the timer.
const DefCurseur CURSEURS[] = {
    {CLE_OVERLAY_TAILLE, "Taille", 50, 400, 10},
    {CLE_OVERLAY_ALPHA, "Opacité", 5, 100, 5},
};

QString pourcent(long long v) {
    return QStringLiteral("%1 %").arg(v);
}

// The space goes above the row and the same margin on both of its sides. The new layout belongs to
// lignes once added, so callers only fill it.
QHBoxLayout* rangee(QVBoxLayout* lignes, int gauche, int haut) {
    lignes->addSpacing(haut);
    auto* h = new QHBoxLayout;
    h->setContentsMargins(gauche, 0, gauche, 0);
    h->setSpacing(3);
    lignes->addLayout(h);
    return h;
}

} // namespace

// The settings are held by reference and must outlive the card; the actions and the palette are
// its own.
CarteFlottant::CarteFlottant(QWidget* parent, Reglages& reglages, Actions actions,
                             const Palette& theme)
    : QWidget(parent), reglages_(reglages), actions_(std::move(actions)), theme_(theme) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    carte_ = new Card(this, theme);
    v->addWidget(carte_);
    QWidget* c = carte_->contenu();
    QVBoxLayout* l = carte_->lignes();

    l->addSpacing(12);
    titre_ = etiquette(c, QStringLiteral("Le minuteur pose sur l'écran"), 13);
    sous_titre_ = etiquette(c, QStringLiteral("Nets quand la souris les approche."), 10);
    enrouler(sous_titre_, 340);
    for (QLabel* t : {titre_, sous_titre_}) {
        auto* h = rangee(l, 14, t == titre_ ? 0 : 2);
        h->addWidget(t);
        h->addStretch();
    }

    ramener_ = new Pilule(
        c, "Le retrouver : l'amener ici",
        [this] {
            // Calling an empty std::function throws, so an action left unset makes the click do
            // nothing.
            if (actions_.ramener) actions_.ramener();
        },
        theme, "neutre", 10, 28);
    rangee(l, 14, 10)->addWidget(ramener_, 0, Qt::AlignLeft);

    auto* ht = rangee(l, 14, 14);
    QLabel* lt = etiquette(c, QStringLiteral("Thème"), 11);
    libelles_.push_back(lt);
    ht->addWidget(lt);
    ht->addStretch();
    // The label names the mode a click leads to, not the current one: with dark on it reads "Mode
    // clair". The click does not rewrite it; apply_theme does.
    theme_pilule_ = new Pilule(
        c, reglages_.get(CLE_DARK) ? "Mode clair" : "Mode sombre",
        [this] {
            if (actions_.basculer_theme) actions_.basculer_theme();
        },
        theme, "neutre", 11, 28);
    ht->addWidget(theme_pilule_);

    for (const DefCurseur& d : CURSEURS) {
        auto* h = rangee(l, 14, 8);
        RangeeCurseur r;
        r.titre = etiquette(c, QString::fromUtf8(d.libelle), 11);
        // A setting missing from the JSON starts at the slider's minimum, 50 % for the size and 5
        // % for the opacity.
        long long actuel = reglages_.json().contains(d.cle.nom) ? reglages_.get(d.cle) : d.mini;
        r.valeur = etiquette(c, pourcent(actuel), 11);
        h->addWidget(r.titre);
        h->addStretch();
        h->addWidget(r.valeur);
        Cle<long long> cle = d.cle;
        r.curseur = new Curseur(
            c, d.mini, d.maxi, double(actuel),
            [this, cle](int valeur) { on_overlay_reglage(cle, valeur); }, theme, 200, d.pas);
        auto* hc = rangee(l, 14, 2);
        hc->addWidget(r.curseur);
        // Filed under the setting's name, which is how on_overlay_reglage finds the label to
        // rewrite.
        curseurs_[d.cle.nom] = r;
    }

    auto* hf = rangee(l, 14, 10);
    QLabel* lf = etiquette(c, QStringLiteral("Forme"), 11);
    libelles_.push_back(lf);
    hf->addWidget(lf);
    hf->addStretch();
    for (auto [cle, texte] : {std::pair{"anneau", "Anneau"}, std::pair{"chiffres", "Chiffres"}}) {
        // The click handler outlives this pass of the loop, so it captures its own copy of the
        // key.
        std::string k = cle;
        formes_[k] = new Pilule(
            c, texte, [this, k] { on_overlay_forme(k); }, theme, "neutre", 11, 28);
        hf->addWidget(formes_[k]);
    }

    auto* hp = rangee(l, 14, 10);
    QLabel* lp = etiquette(c, QStringLiteral("Caractère"), 11);
    libelles_.push_back(lp);
    hp->addWidget(lp);
    hp->addStretch();
    for (const PoliceOverlay& p : POLICES_OVERLAY()) {
        std::string k = p.cle;
        auto* pill = new Pilule(
            c, p.libelle, [this, k] { on_overlay_police(k); }, theme, "discret", 12, 28);
        polices_[k] = pill;
        hp->addWidget(pill);
    }

    auto* hc = rangee(l, 20, 10);
    QLabel* lc = etiquette(c, QStringLiteral("Couleur"), 12);
    // Fourteen average characters of the label's own font, so the column follows the font rather
    // than a fixed pixel count.
    lc->setFixedWidth(lc->fontMetrics().averageCharWidth() * 14);
    libelles_.push_back(lc);
    hc->addWidget(lc);
    nuancier_ = new Nuancier(
        c, [this](const std::string& couleur) { on_overlay_couleur(couleur); }, theme);
    hc->addWidget(nuancier_);
    hc->addStretch();
    // The word "phase" is stored in the same setting as a colour would be; couleur_chiffres then
    // takes the colour from the phase.
    suivre_phase_ = new Pilule(
        c, "Phase", [this] { on_overlay_couleur("phase"); }, theme, "neutre", 11, 28);
    hc->addWidget(suivre_phase_, 0, Qt::AlignVCenter);
    l->addSpacing(12);

    // Has to come last: it goes through the labels, sliders, pills and swatches created above.
    apply_theme(theme);
}

void CarteFlottant::showEvent(QShowEvent* e) {
    // Each style's pill is written in its own typeface, loaded the first time the card shows
    // rather than for a settings view that may never open.
    if (!apercus_poses_) {
        apercus_poses_ = true;
        // The font function is called as veltora::police because the plain name would find this
        // class's own police, which returns a pill.
        for (const PoliceOverlay& p : POLICES_OVERLAY())
            if (auto it = polices_.find(p.cle); it != polices_.end())
                it->second->set_police(veltora::police(p.familles, 12));
    }
    QWidget::showEvent(e);
}

void CarteFlottant::on_overlay_reglage(Cle<long long> cle, double valeur) {
    // The cast drops any fraction: 99.9 is stored as 99.
    long long v = (long long)valeur;
    // The presence test lets a first choice be written even when get already answers the same
    // value for an absent key.
    if (reglages_.json().contains(cle.nom) && reglages_.get(cle) == v) return;
    auto it = curseurs_.find(cle.nom);
    if (it != curseurs_.end()) it->second.valeur->setText(pourcent(v));
    reglages_.set(cle, v);
}

void CarteFlottant::on_overlay_forme(const std::string& cle) {
    // Stored before marking, since the marking reads the setting back; the other way round, the
    // previous shape would stay highlighted.
    reglages_.set(CLE_OVERLAY_FORME, cle);
    marquer_forme_overlay();
}

void CarteFlottant::on_overlay_police(const std::string& cle) {
    reglages_.set(CLE_OVERLAY_POLICE, cle);
    marquer_police_overlay();
}

void CarteFlottant::on_overlay_couleur(const std::string& choix) {
    reglages_.set(CLE_OVERLAY_COULEUR, choix);
    marquer_couleur_overlay();
}

// The accent is asked for at each call because it follows the current phase, with the text colour
// standing in when no callback is set. autre is the tone of a pill that is not chosen, which
// differs by row.
void CarteFlottant::marquer(Pilule* p, bool choisi, const char* autre) {
    std::string accent = actions_.accent ? actions_.accent() : theme_.text;
    p->apply_theme(theme_, accent, theme_.card);
    p->set_ton(choisi ? "accent" : autre);
}

void CarteFlottant::marquer_forme_overlay() {
    std::string actuelle = reglages_.get(CLE_OVERLAY_FORME);
    // The whole row is marked again so that the former choice loses its accent. A stored key that
    // matches no pill leaves none highlighted.
    for (auto& [cle, p] : formes_)
        marquer(p, cle == actuelle, "neutre");
}

void CarteFlottant::marquer_police_overlay() {
    std::string actuelle = reglages_.get(CLE_OVERLAY_POLICE);
    for (auto& [cle, p] : polices_)
        marquer(p, cle == actuelle, "discret");
}

void CarteFlottant::marquer_couleur_overlay() {
    std::string actuelle = reglages_.get(CLE_OVERLAY_COULEUR);
    nuancier_->apply_theme(theme_, std::nullopt, theme_.card);
    // Either a swatch or the phase pill carries the mark: "phase" clears the swatches, while a
    // colour is handed to them and the pill goes back to "neutre".
    nuancier_->marquer(actuelle == "phase" ? std::nullopt : std::optional(actuelle));
    marquer(suivre_phase_, actuelle == "phase", "neutre");
}

void CarteFlottant::apply_theme(const Palette& theme) {
    // Kept first, because marquer and marquer_colour_overlay below read theme_ and would otherwise
    // paint with the old palette.
    theme_ = theme;
    carte_->apply_theme(theme);
    encrer(titre_, theme.text, theme.card);
    encrer(sous_titre_, theme.muted, theme.card);
    for (QLabel* l : libelles_)
        encrer(l, theme.text, theme.card);
    std::string accent = actions_.accent ? actions_.accent() : theme.text;
    for (auto& [cle, r] : curseurs_) {
        encrer(r.titre, theme.text, theme.card);
        encrer(r.valeur, theme.muted, theme.card);
        r.curseur->apply_theme(theme, accent, theme.card);
    }
    for (Pilule* p : {ramener_, theme_pilule_})
        p->apply_theme(theme, accent, theme.card);
    theme_pilule_->set_texte(reglages_.get(CLE_DARK) ? "Mode clair" : "Mode sombre");
    // The shape, typeface and phase pills and the swatches get their new colours inside these
    // three calls, together with their marks.
    marquer_forme_overlay();
    marquer_police_overlay();
    marquer_couleur_overlay();
}

} // namespace veltora
