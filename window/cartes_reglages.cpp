/*
 * Builds the cards of the settings: durations, switch groups, saved rhythms and the office day.
 * The constructors lay out the fixed parts, and what the user does leaves through callbacks
 * carrying a key, a row index or a state; the cards do not write the configuration themselves.
 * Values come in through rafraichir for the durations and the rhythms, and through the Json given
 * at construction for the office day. Cards that recolour widgets outside apply_theme keep the
 * last palette in theme_ for that purpose.
 */
#include "window/cartes_reglages.h"

#include "controls/pilule.h"
#include "controls/polices.h"
#include "controls/rail_rapide.h"
#include "controls/switch.h"
#include "core/formats.h"
#include "core/rythmes.h"
#include "window/elements.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace veltora {

namespace {

QHBoxLayout* rangee(QWidget* w, int gauche, int haut, int droite, int bas) {
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(gauche, haut, droite, bas);
    h->setSpacing(0);
    return h;
}

QLabel* texte_libre(QWidget* parent, const char* texte, double taille, bool gras = false) {
    QLabel* l = etiquette(parent, QString::fromUtf8(texte), taille, gras);
    l->setAutoFillBackground(false);
    return l;
}

void teindre_champ(QLineEdit* e, const Palette& p, bool actif = true) {
    QPalette pal = e->palette();
    const std::string fond = actif ? p.elevated : p.card;
    const std::string encre = actif ? p.text : p.muted;
    // Qt picks colours by widget state, so all three groups are set: a field disabled by
    // set_saisie would otherwise take whatever the Disabled group held before.
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Base, qcouleur(fond));
        pal.setColor(g, QPalette::Text, qcouleur(encre));
    }
    e->setPalette(pal);
}

QLineEdit* champ_plat(QWidget* parent, const QFont& f, int caracteres) {
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    e->setFont(f);
    e->setTextMargins(6, 5, 6, 5);
    // The 16 covers the text margins of 6 on each side and leaves 4 to spare. With an average
    // character 7 wide, 6 characters give 7 * 6 + 16 = 58.
    e->setFixedWidth(QFontMetrics(f).averageCharWidth() * caracteres + 16);
    return e;
}

} // namespace

void LigneCliquable::mousePressEvent(QMouseEvent* e) {
    // Other buttons go to the base class, which ignores the press so that it can reach the parent
    // widget.
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    e->accept();
    if (sur_clic) sur_clic();
}

const std::vector<GroupeAlertes>& GROUPES_ALERTES() {
    // The first string of each option is the key that CarteOptions gives to its callback and files
    // the switch under, so it has to be unique within its group: a duplicate would replace the
    // earlier switch in the map and leave it out of apply_theme.
    static const std::vector<GroupeAlertes> g = {
        {"Pendant la session",
         {{"voice", "Annonces vocales", "Annonce la phase à voix haute au changement."},
          {"strict", "Garder la pause", "La pause ne peut pas être écourtée d'un clic."},
          {"demander_etat", "Demander ce qui fatigue",
           "Affiche la question avant chaque exercice."},
          {"absences", "Ne pas compter les absences", "Le temps loin du clavier ne compte pas."},
          {"hydratation", "Rappeler de boire",
           "Glisse un rappel d'eau dans une pause sur trois."}}},
        {"Autour de l'écran",
         {{"awake", "Empêcher la veille", "L'écran reste allumé pendant une session."},
          {"overlay", "Minuteur flottant", "Les chiffres restent visibles par-dessus tout."},
          {"glow", "Signal d'écran", "Un halo coloré marque le changement de phase."},
          {"discret_barre", "Vivre dans la barre des menus", "Pas d'icône dans le Dock."},
          {CLE_DEMARRAGE_SESSION, "Lancer Veltora à l'ouverture de session",
           "Il s'ouvre tout seul quand tu te connectes."}}},
        {"Discrétion",
         {{"silence_appel", "Se taire en visio",
           "Aucune alerte tant qu'un appel est au premier plan."},
          {"raccourci_global", "Raccourci Ctrl + Alt + P",
           "Démarre ou met en pause depuis n'importe où."}}},
    };
    return g;
}

// ---- Durations

CarteDurees::CarteDurees(QWidget* parent, const Palette& theme,
                         std::function<void(const std::string&, int)> ajuster)
    : Card(parent, theme), theme_(theme) {
    titre_ = texte_libre(contenu(), "Durées", 15, true);
    titre_->setContentsMargins(20, 20, 20, 4);
    lignes()->addWidget(titre_);
    // One row per entry of BORNES_DUREE. The index i ties together the entry, its label and its
    // rail, and rafraichir and apply_theme count on the same order.
    for (std::size_t i = 0; i < BORNES_DUREE.size(); ++i) {
        const Bornes& b = BORNES_DUREE[i];
        auto* ligne = new QWidget(contenu());
        QHBoxLayout* h = rangee(ligne, 20, 8, 20, 0);
        libelles_[i] = texte_libre(ligne, b.libelle, 12);
        libelles_[i]->setFixedWidth(QFontMetrics(libelles_[i]->font()).averageCharWidth() * 14);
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
    // Remembered because apply_theme is not told about the lock, and would otherwise put the
    // labels back to full ink.
    verrou_ = verrou;
    for (std::size_t i = 0; i < BORNES_DUREE.size(); ++i) {
        rails_[i]->set_valeur(valeur_rail(cfg, BORNES_DUREE[i].cle));
        encrer(libelles_[i], verrou ? theme_.muted : theme_.text, theme_.card);
    }
}

void CarteDurees::apply_theme(const Palette& p) {
    theme_ = p;
    Card::apply_theme(p);
    encrer(titre_, p.text, p.card);
    for (std::size_t i = 0; i < rails_.size(); ++i) {
        rails_[i]->apply_theme(p, std::nullopt, p.card);
        encrer(libelles_[i], verrou_ ? p.muted : p.text, p.card);
    }
}

// ---- Switch cards

CarteOptions::CarteOptions(QWidget* parent, Timers& timers, const Clock& clock,
                           const Palette& theme, const GroupeAlertes& groupe,
                           std::function<void(const std::string&, bool)> flip)
    : Card(parent, theme) {
    titre_ = texte_libre(contenu(), groupe.titre, 10, true);
    titre_->setContentsMargins(20, 11, 20, 0);
    lignes()->addWidget(titre_);
    // Each option becomes a row with its two texts on the left, which take the spare width, and
    // the switch on the right. o is only a reference into groupe, so the key the callback needs is
    // copied.
    for (const OptionAlerte& o : groupe.options) {
        auto* ligne = new LigneCliquable(contenu());
        QHBoxLayout* h = rangee(ligne, 20, 4, 20, 0);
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
        std::string cle = o.cle;
        auto* s = new Switch(
            ligne, timers, clock, true,
            [flip, cle](bool on) {
                if (flip) flip(cle, on);
            },
            theme);
        s->setFixedSize(Switch::L, Switch::H);
        s->setAccessibleName(QString::fromUtf8(o.titre));
        // A press on the texts climbs up to the row, because plain labels and widgets ignore it,
        // and flips the switch from there. The raw pointer lasts as long as the row does, since
        // the switch is the row's child.
        ligne->sur_clic = [s] { s->basculer(); };
        h->addWidget(textes, 1);
        h->addSpacing(14);
        h->addWidget(s, 0, Qt::AlignVCenter);
        lignes()->addWidget(ligne);
        titres_.push_back(t);
        details_.push_back(d);
        switches_[cle] = s;
    }
    lignes()->addWidget(cale(7));
}

void CarteOptions::apply_theme(const Palette& p, const std::string& accent) {
    Card::apply_theme(p);
    encrer(titre_, p.muted, p.card);
    for (QLabel* t : titres_)
        encrer(t, p.text, p.card);
    for (QLabel* d : details_)
        encrer(d, p.muted, p.card);
    for (auto& [cle, s] : switches_)
        s->apply_theme(p, accent, p.card);
}

// ---- Favourites

CarteFavoris::CarteFavoris(QWidget* parent, const Palette& theme)
    : Card(parent, theme), theme_(theme), accent_(theme.text) {
    titre_ = texte_libre(contenu(), "Mes rythmes", 13);
    titre_->setContentsMargins(14, 12, 14, 2);
    texte_ = texte_libre(contenu(),
                         "Les trois premiers sont fournis. Enregistré le rythme actuel pour le "
                         "retrouver d'un clic dans la fenetre.",
                         10);
    texte_->setContentsMargins(14, 8, 14, 0);
    enrouler(texte_, 340);
    // Left empty here and filled by rafraichir. Keeping the rows in a widget of their own lets
    // them be replaced without touching the texts above or the pill below.
    liste_ = new QWidget(contenu());
    pile_ = new QVBoxLayout(liste_);
    pile_->setContentsMargins(14, 0, 14, 0);
    pile_->setSpacing(0);
    auto* bas = new QWidget(contenu());
    QHBoxLayout* h = rangee(bas, 14, 10, 14, 14);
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

// Throws the rows away and builds them again from the configuration, because the callbacks of a
// row hold its index, and indexes shift once a rhythm is removed. Calling it during a rename also
// replaces the field being typed in.
void CarteFavoris::rafraichir(const Json& cfg) {
    // A "Retirer" pill may be the one being pressed: the old rows go once the event is over.
    if (vide_) lignes_.push_back(vide_);
    // Hidden and taken out of the layout at once, so that old rows take no room beside the new
    // ones; only the deletion waits for the event loop.
    for (QWidget* l : lignes_) {
        l->hide();
        pile_->removeWidget(l);
        l->deleteLater();
    }
    // All the kept pointers are dropped together: teindre_liste, called at the end, would
    // otherwise colour widgets already on their way out.
    lignes_.clear();
    champs_.clear();
    minutes_.clear();
    retirer_.clear();
    vide_ = nullptr;
    Json favoris = lire(cfg, CLE_FAVORIS);
    // A value that is not a list is treated like an empty list: the placeholder line shows instead
    // of rows.
    if (!favoris.is_array() || favoris.empty()) {
        vide_ = texte_libre(liste_, "Aucun rythme enregistré pour l'instant.", 10);
        vide_->setContentsMargins(0, 3, 0, 3);
        pile_->addWidget(vide_);
    } else {
        for (std::size_t i = 0; i < favoris.size(); ++i) {
            const Json& f = favoris[i];
            auto* ligne = new QWidget(liste_);
            QHBoxLayout* h = rangee(ligne, 0, 3, 0, 3);
            QLineEdit* champ = champ_plat(ligne, police(FAMILLES_TEXTE(), 11), 16);
            champ->setText(QString::fromStdString(cfg_texte(f, "nom")));
            champ->setAccessibleName(QStringLiteral("Nom du rythme"));
            // textEdited fires for typing but not for setText, so filling a field does not call
            // sur_renommer. Having ligne as context ends the connection with the row.
            QObject::connect(champ, &QLineEdit::textEdited, ligne, [this, i](const QString& t) {
                if (sur_renommer) sur_renommer(i, t.toStdString());
            });
            // Seconds to whole minutes, rounded down and never below 1: 1500 gives 25, 90 gives 1,
            // and 20 gives 0, raised to 1. A missing or non-numeric value, or an entry that is not
            // an object, also reads as 1.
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
    teindre_liste();
}

// Colours the part of the card that comes and goes. It is apart from apply_theme because
// rafraichir needs it too, for rows built between two theme changes, and so works from the stored
// palette and accent.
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

void CarteFavoris::apply_theme(const Palette& p, const std::string& accent) {
    theme_ = p;
    accent_ = accent;
    Card::apply_theme(p);
    encrer(titre_, p.text, p.card);
    encrer(texte_, p.muted, p.card);
    enregistrer_->apply_theme(p, accent, p.card);
    teindre_liste();
}

// ---- Office day

const std::array<ChampBureau, 6>& CHAMPS_BUREAU() {
    // The number is the field's width in characters, passed on to champ_plat. The keys choose the
    // formatting in the CarteBureau constructor, and the order here gives the places in the grid.
    static const std::array<ChampBureau, 6> c{{{"bureau_debut", "J'arrive a", 6},
                                               {"bureau_fin", "Je pars a", 6},
                                               {"bureau_sessions", "Sessions", 4},
                                               {"bureau_pause_duree", "Chaque pause", 7},
                                               {"bureau_dej_debut", "Dejeuner a", 6},
                                               {"bureau_dej_duree", "Pendant", 7}}};
    return c;
}

CarteBureau::CarteBureau(QWidget* parent, Timers& timers, const Clock& clock, const Palette& theme,
                         const Json& cfg)
    : Card(parent, theme), theme_(theme) {
    auto* entete = new LigneCliquable(contenu());
    QHBoxLayout* h = rangee(entete, 20, 16, 20, 0);
    auto* textes = new QWidget(entete);
    auto* v = new QVBoxLayout(textes);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto* ligne_titre = new QWidget(textes);
    QHBoxLayout* ht = rangee(ligne_titre, 0, 0, 0, 0);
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
    switch_ = new Switch(
        entete, timers, clock, lire(cfg, CLE_BUREAU),
        [this](bool on) {
            // Only reports the new state: the fields fold or unfold when montre_bureau is called.
            if (sur_switch) sur_switch(on);
        },
        theme);
    switch_->setFixedSize(Switch::L, Switch::H);
    switch_->setAccessibleName(QStringLiteral("Journée de bureau (réglages)"));
    entete->sur_clic = [this] { switch_->basculer(); };
    h->addWidget(textes, 1);
    h->addSpacing(14);
    h->addWidget(switch_, 0, Qt::AlignVCenter);
    lignes()->addWidget(entete);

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
        const std::string cle = c.cle;
        std::string texte;
        // The session count is a plain number and the two lengths go through format_duree, while
        // the remaining three fields, the times of day, are read as text.
        if (cle == "bureau_sessions")
            texte = std::to_string(lire(cfg, CLE_BUREAU_SESSIONS));
        else if (cle == "bureau_pause_duree")
            texte = format_duree(double(lire(cfg, CLE_BUREAU_PAUSE_DUREE)));
        else if (cle == "bureau_dej_duree")
            texte = format_duree(double(lire(cfg, CLE_BUREAU_DEJ_DUREE)));
        else
            texte = cfg_texte(cfg, c.cle);
        e->setText(QString::fromStdString(texte));
        // As with the rhythm names, only typing is reported, edit by edit and unchecked, so the
        // receiver also gets half-typed values, such as "1" on the way to "12".
        QObject::connect(e, &QLineEdit::textEdited, cellule, [this, cle](const QString& t) {
            if (sur_champ) sur_champ(cle, t.toStdString());
        });
        vc->addWidget(legende);
        vc->addWidget(e, 0, Qt::AlignHCenter);
        // Three to a row: i = 4 gives row 4 / 3 = 1 and column 4 % 3 = 1, the middle field of the
        // second row.
        g->addWidget(cellule, int(i / 3), int(i % 3));
        legendes_.push_back(legende);
        champs_[cle] = e;
    }
    lignes()->addWidget(grille_);
    lignes()->addWidget(cale(16));
    montre_bureau(lire(cfg, CLE_BUREAU));
}

void CarteBureau::montre_bureau(bool on) {
    separateur_->setVisible(on);
    grille_->setVisible(on);
}

bool CarteBureau::champs_visibles() const {
    // isHidden looks at the grid's own state only; isVisible would also be false while a parent
    // around the card is not shown.
    return !grille_->isHidden();
}

QLineEdit* CarteBureau::champ(const std::string& cle) const {
    auto it = champs_.find(cle);
    return it == champs_.end() ? nullptr : it->second;
}

void CarteBureau::set_saisie(bool permise) {
    for (auto& [cle, e] : champs_) {
        e->setEnabled(permise);
        // Recoloured together with the change of state, so that a locked field takes the card's
        // colour and muted ink instead of looking editable.
        teindre_champ(e, theme_, permise);
    }
}

void CarteBureau::apply_theme(const Palette& p, const std::string& accent) {
    theme_ = p;
    Card::apply_theme(p);
    encrer(titre_, p.text, p.card);
    encrer(description_, p.text, p.card);
    // The mention badge: a pill in the elevated colour.
    badge_->setStyleSheet(
        QString("background:%1;color:%2;border-radius:10px;")
            .arg(QString::fromStdString(p.elevated), QString::fromStdString(p.muted)));
    switch_->apply_theme(p, accent, p.card);
    for (QLabel* l : legendes_)
        encrer(l, p.muted, p.card);
    // Reads the state back from each field, so that a change of theme does not make a locked one
    // look editable again.
    for (auto& [cle, e] : champs_)
        teindre_champ(e, p, e->isEnabled());
}

} // namespace veltora
