/*
 * Holds the table of alert options and turns one group of it into a card of captioned switches. A
 * row with a key is linked both ways: the user's flips go out through `flip`, and changes to the
 * setting come back through `ecoutes_` to the switch. The row without a key takes part in neither
 * path and is reached through demarrage_session(). The order of the table is the order on screen.
 */
#include "window/reglages/carte_options.h"

#include "controls/switch.h"
#include "window/elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace veltora {

// Built on the first call and kept until the program ends, so references to the groups stay valid.
// Within a group each key must appear once, because the card files its switches by key name.
const std::vector<GroupeAlertes>& GROUPES_ALERTES() {
    static const std::vector<GroupeAlertes> g = {
        {"Pendant la session",
         {{CLE_VOICE, "Annonces vocales", "Annonce la phase à voix haute au changement."},
          {CLE_STRICT, "Garder la pause", "La pause ne peut pas être écourtée d'un clic."},
          {CLE_DEMANDER_ETAT, "Demander ce qui fatigue",
           "Affiche la question avant chaque exercice."},
          {CLE_ABSENCES, "Ne pas compter les absences", "Le temps loin du clavier ne compte pas."},
          {CLE_HYDRATATION, "Rappeler de boire",
           "Glisse un rappel d'eau dans une pause sur trois."}}},
        {"Autour de l'écran",
         {{CLE_AWAKE, "Empêcher la veille", "L'écran reste allumé pendant une session."},
          {CLE_OVERLAY, "Minuteur flottant", "Les chiffres restent visibles par-dessus tout."},
          {CLE_GLOW, "Signal d'écran", "Un halo coloré marque le changement de phase."},
          {CLE_DISCRET_BARRE, "Vivre dans la barre des menus", "Pas d'icône dans le Dock."},
          {std::nullopt, "Lancer Veltora à l'ouverture de session",
           "Il s'ouvre tout seul quand tu te connectes."}}},
        {"Discrétion",
         {{CLE_SILENCE_APPEL, "Se taire en visio",
           "Aucune alerte tant qu'un appel est au premier plan."},
          {CLE_DISCRET_APPELS, "Discret pendant les appels et le plein écran",
           "La pause attend la fin de l'appel, sans rien faire surgir."},
          {CLE_RACCOURCI_GLOBAL, "Raccourci Ctrl + Alt + P",
           "Démarre ou met en pause depuis n'importe où."}}},
    };
    return g;
}

CarteOptions::CarteOptions(QWidget* parent, Timers& timers, const Clock& clock,
                           const Palette& theme, Reglages& reglages, const GroupeAlertes& groupe,
                           std::function<void(Cle<bool>, bool)> flip)
    : CarteReglage(parent, theme), ecoutes_(reglages) {
    titre_ = texte_libre(contenu(), groupe.titre, 10, true);
    titre_->setContentsMargins(20, 11, 20, 0);
    lignes()->addWidget(titre_);
    for (const OptionAlerte& o : groupe.options) {
        auto* ligne = new LigneCliquable(contenu());
        QHBoxLayout* h = rangee_horizontale(ligne, 20, 4, 20, 0);
        auto* textes = new QWidget(ligne);
        auto* v = new QVBoxLayout(textes);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        QLabel* t = texte_libre(textes, o.titre, 12);
        QLabel* d = texte_libre(textes, o.detail, 11);
        d->setWordWrap(true);
        d->setMaximumWidth(460);
        v->addWidget(t);
        v->addWidget(d);
        // Copied because the switch's callback runs long after this loop, when `groupe` need not
        // exist any more.
        const std::optional<Cle<bool>> cle = o.cle;
        auto* s = new Switch(
            ligne, timers, clock, cle ? reglages.get(*cle) : true,
            [flip, cle](bool on) {
                if (flip && cle) flip(*cle, on);
            },
            theme);
        s->setFixedSize(Switch::L, Switch::H);
        s->setAccessibleName(QString::fromUtf8(o.titre));
        // Makes the whole row a target: a left press on the captions, which plain labels leave
        // unhandled, reaches the row and toggles its switch.
        ligne->sur_clic = [s] { s->basculer(); };
        // The texts take all the spare width, which pushes the switch to the right edge.
        h->addWidget(textes, 1);
        h->addSpacing(14);
        h->addWidget(s, 0, Qt::AlignVCenter);
        lignes()->addWidget(ligne);
        titres_.push_back(t);
        details_.push_back(d);
        // Both steps below need a key, so the row without one is kept in its own member and stops
        // here.
        if (!cle) {
            demarrage_ = s;
            continue;
        }
        switches_[cle->nom] = s;
        // Moves the switch when the setting changes elsewhere. The lambda holds a bare pointer:
        // `ecoutes_` is a member of the card, so it is destroyed before the QWidget base deletes
        // the child switches.
        ecoutes_.ecouter<bool>(*cle, [s](bool on) { s->set(on); });
    }
    lignes()->addWidget(cale(7));
}

void CarteOptions::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    const std::string& accent = t.accent;
    teindre_fond(p);
    encrer(titre_, p.muted, p.card);
    for (QLabel* l : titres_)
        encrer(l, p.text, p.card);
    for (QLabel* d : details_)
        encrer(d, p.muted, p.card);
    for (auto& [cle, s] : switches_)
        s->apply_theme(p, accent, p.card);
    // This switch is not in `switches_`, so the loop above misses it. It is null for a group whose
    // options all have keys; in the table, only the second group has a row without one.
    if (demarrage_) demarrage_->apply_theme(p, accent, p.card);
}

} // namespace veltora
