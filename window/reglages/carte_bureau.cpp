/*
 * Lays out the office card from one table of fields and reports what the user does through two
 * callbacks, without writing any setting itself. The constructor fills the switch and the fields
 * from the settings, then listens to the office setting so that the switch keeps up with changes
 * made elsewhere. Whoever owns the card assigns the callbacks after construction, shows or hides
 * the fields with montre_bureau and locks them with set_saisie.
 */
#include "window/reglages/carte_bureau.h"

#include "controls/polices.h"
#include "controls/switch.h"
#include "core/formats.h"
#include "window/elements.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace veltora {

namespace {

// The unused flag gives both overloads the same call shape, so one generic lambda can serve text
// and number settings alike.
std::string texte_champ(const std::string& texte, bool) {
    return texte;
}

std::string texte_champ(long long n, bool en_duree) {
    return en_duree ? format_duree(double(n)) : std::to_string(n);
}

} // namespace

const char* nom_champ(const ChampBureau& c) {
    // The two key types share only their nom member, so the generic lambda reads it whichever one
    // the variant holds.
    return std::visit([](auto k) { return k.nom; }, c.cle);
}

// The table is built at the first call and then shared. Its order sets the place in the grid, and
// adding an entry also means changing the array size here and in the header.
const std::array<ChampBureau, 6>& CHAMPS_BUREAU() {
    static const std::array<ChampBureau, 6> c{{{CLE_BUREAU_DEBUT, "J'arrive a", 6},
                                               {CLE_BUREAU_FIN, "Je pars a", 6},
                                               {CLE_BUREAU_SESSIONS, "Sessions", 4},
                                               {CLE_BUREAU_PAUSE_DUREE, "Chaque pause", 7, true},
                                               {CLE_BUREAU_DEJ_DEBUT, "Dejeuner a", 6},
                                               {CLE_BUREAU_DEJ_DUREE, "Pendant", 7, true}}};
    return c;
}

CarteBureau::CarteBureau(QWidget* parent, Timers& timers, const Clock& clock, const Palette& theme,
                         Reglages& reglages)
    : CarteReglage(parent, theme), ecoutes_(reglages), theme_(theme) {
    const Json& cfg = reglages.json();
    auto* entete = new LigneCliquable(contenu());
    QHBoxLayout* h = rangee_horizontale(entete, 20, 16, 20, 0);
    auto* textes = new QWidget(entete);
    auto* v = new QVBoxLayout(textes);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto* ligne_titre = new QWidget(textes);
    QHBoxLayout* ht = rangee_horizontale(ligne_titre, 0, 0, 0, 0);
    titre_ = texte_libre(ligne_titre, "Journée de bureau", 15, true);
    badge_ = texte_libre(ligne_titre, "Avancé", 10, true);
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setFixedSize(58, 20);
    ht->addWidget(titre_);
    ht->addSpacing(8);
    ht->addWidget(badge_);
    ht->addStretch(1);
    description_ = texte_libre(
        textes, "Découpe la journée en blocs de travail égaux, pauses et déjeuner compris", 12);
    description_->setWordWrap(true);
    v->addWidget(ligne_titre);
    v->addWidget(description_);
    // sur_switch is looked up at the moment of the flip, not now: it is still empty while the
    // constructor runs.
    switch_ = new Switch(
        entete, timers, clock, lire(cfg, CLE_BUREAU),
        [this](bool on) {
            if (sur_switch) sur_switch(on);
        },
        theme);
    switch_->setFixedSize(Switch::L, Switch::H);
    switch_->setAccessibleName(QStringLiteral("Journée de bureau (réglages)"));
    // A click on the header is passed to the switch, which makes the title and description part of
    // its target.
    entete->sur_clic = [this] { switch_->basculer(); };
    h->addWidget(textes, 1);
    h->addSpacing(14);
    h->addWidget(switch_, 0, Qt::AlignVCenter);
    lignes()->addWidget(entete);

    // The rule sits in a wrapper that carries its 12 px top margin, so hiding the wrapper removes
    // the gap along with the line.
    separateur_ = new QWidget(contenu());
    auto* vs = new QVBoxLayout(separateur_);
    vs->setContentsMargins(0, 12, 0, 0);
    vs->addWidget(separateur());
    lignes()->addWidget(separateur_);

    grille_ = new QWidget(contenu());
    auto* g = new QGridLayout(grille_);
    g->setContentsMargins(14, 4, 14, 12);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);
    const QFont chiffres = police(FAMILLES_CHIFFRES(), 14);
    for (std::size_t i = 0; i < CHAMPS_BUREAU().size(); ++i) {
        const ChampBureau& c = CHAMPS_BUREAU()[i];
        auto* cellule = new QWidget(grille_);
        auto* vc = new QVBoxLayout(cellule);
        vc->setContentsMargins(0, 0, 0, 0);
        vc->setSpacing(5);
        QLabel* legende = texte_libre(cellule, c.legende, 11);
        legende->setAlignment(Qt::AlignCenter);
        QLineEdit* e = champ_plat(cellule, chiffres, c.largeur);
        e->setAlignment(Qt::AlignCenter);
        e->setAccessibleName(QString::fromUtf8(c.legende));
        const std::string cle = nom_champ(c);
        // The key's type picks the overload: a text setting is shown as it is, a count of 4
        // becomes "4", and a number marked en_duree goes through format_duree.
        const std::string texte =
            std::visit([&](auto k) { return texte_champ(lire(cfg, k), c.en_duree); }, c.cle);
        e->setText(QString::fromStdString(texte));
        // textEdited fires for the user's typing but not for setText, so filling a field from code
        // never comes back as a change. The raw text is sent at each edit, possibly half typed,
        // and checking it is left to the receiver.
        QObject::connect(e, &QLineEdit::textEdited, cellule, [this, cle](const QString& t) {
            if (sur_champ) sur_champ(cle, t.toStdString());
        });
        vc->addWidget(legende);
        vc->addWidget(e, 0, Qt::AlignHCenter);
        // Three cells to a row: index 4 lands in row 1, column 1.
        g->addWidget(cellule, int(i / 3), int(i % 3));
        legendes_.push_back(legende);
        champs_[cle] = e;
    }
    lignes()->addWidget(grille_);
    lignes()->addWidget(cale(16));
    montre_bureau(lire(cfg, CLE_BUREAU));
    // Only the switch follows the setting here. The fields' visibility is not touched, so a change
    // made elsewhere also needs a call to montre_bureau.
    ecoutes_.ecouter<bool>(CLE_BUREAU, [this](bool on) { switch_->set(on); });
}

void CarteBureau::montre_bureau(bool on) {
    separateur_->setVisible(on);
    grille_->setVisible(on);
}

bool CarteBureau::champs_visibles() const {
    // isHidden looks at the grid's own state. isVisible would also answer false whenever a parent
    // is hidden, for instance while the card is not on screen.
    return !grille_->isHidden();
}

QLineEdit* CarteBureau::champ(const std::string& cle) const {
    // A lookup with [] would insert a null field for an unknown key, which the loops over champs_
    // would then dereference.
    auto it = champs_.find(cle);
    return it == champs_.end() ? nullptr : it->second;
}

// Tints each field along with its state, using the palette kept from the last apply_theme or,
// before that, from the constructor.
void CarteBureau::set_saisie(bool permise) {
    for (auto& [cle, e] : champs_) {
        e->setEnabled(permise);
        teindre_champ(e, theme_, permise);
    }
}

void CarteBureau::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    const std::string& accent = t.accent;
    // Kept for set_saisie, which has to tint the fields again without being given a theme.
    theme_ = p;
    teindre_fond(p);
    encrer(titre_, p.text, p.card);
    encrer(description_, p.text, p.card);
    // The mention badge: a pill in the elevated colour.
    badge_->setStyleSheet(
        QString("background:%1;color:%2;border-radius:10px;")
            .arg(QString::fromStdString(p.elevated), QString::fromStdString(p.muted)));
    switch_->apply_theme(p, accent, p.card);
    for (QLabel* l : legendes_)
        encrer(l, p.muted, p.card);
    // Each field's present state is passed on, so a theme change during a series keeps the locked
    // look.
    for (auto& [cle, e] : champs_)
        teindre_champ(e, p, e->isEnabled());
}

} // namespace veltora
