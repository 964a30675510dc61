/*
 * Builds the zones of the window's right column: the session's goal, the rhythm chips, the quick
 * adjustment, the office-day row and the office banner. Settings come in through constructors and
 * refresh calls, and presses or edits go out through callbacks, so the zones decide nothing about
 * the timer themselves. Chips take their colours when refresh_rythmes builds them, while the other
 * zones recolour in apply_theme. The office row paints its badge from stored state, so a change of
 * its switch shows there once peindre_badge_bureau or apply_theme has run.
 */
#include "window/colonne_droite.h"

#include "controls/card.h"
#include "controls/pilule.h"
#include "controls/pilule_rythme.h"
#include "controls/polices.h"
#include "controls/rail_rapide.h"
#include "controls/switch.h"
#include "core/config.h"
#include "themes/couleurs.h"
#include "window/elements.h"
#include "window/geometrie.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace veltora {

namespace {

// Margins and spacing are zeroed so that the gaps are exactly the ones given by addSpacing or by
// `haut`, not the style's defaults.
QVBoxLayout* pile(QWidget* w, int haut = 0) {
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, haut, 0, 0);
    v->setSpacing(0);
    return v;
}

// All three colour groups get the same pair, so the field keeps its look when the window loses
// focus or the field is disabled.
void teindre(QLineEdit* e, const std::string& encre, const std::string& fond) {
    QPalette pal = e->palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Base, qcouleur(fond));
        pal.setColor(g, QPalette::Text, qcouleur(encre));
    }
    e->setPalette(pal);
}

} // namespace

// ---- Intention

ZoneIntention::ZoneIntention(QWidget* parent, const Palette& theme)
    : QWidget(parent), theme_(theme) {
    QVBoxLayout* v = pile(this);
    legende_ = etiquette(this, QStringLiteral("Objectif de cette session"), 10, true);
    legende_->setAlignment(Qt::AlignCenter);
    boite_ = new QWidget(this);
    // A plain child widget lets its parent's background show through; filling it makes the box's
    // own palette colour visible around the frameless field.
    boite_->setAutoFillBackground(true);
    boite_->setFixedHeight(40);
    auto* h = new QHBoxLayout(boite_);
    h->setContentsMargins(12, 0, 12, 0);
    champ_ = new QLineEdit(boite_);
    champ_->setFrame(false);
    champ_->setAlignment(Qt::AlignCenter);
    champ_->setFont(police(FAMILLES_TEXTE(), 13));
    champ_->setAccessibleName(QStringLiteral("Objectif de cette session"));
    champ_->installEventFilter(this);
    h->addWidget(champ_);
    v->addWidget(legende_);
    v->addSpacing(7);
    v->addWidget(boite_);
    // Fires on programmatic changes too, such as showing or clearing the prompt, so a listener
    // should read intention_texte() rather than assume the user typed.
    QObject::connect(champ_, &QLineEdit::textChanged, this, [this] {
        if (sur_changement) sur_changement();
    });
    montrer_invite_intention();
}

// The prompt is real text in the field, so `vide_`, not the content, tells it from a goal. A user
// who types the very words of the prompt still gets them back.
std::string ZoneIntention::intention_texte() const {
    if (vide_) return {};
    return champ_->text().trimmed().toStdString();
}

void ZoneIntention::montrer_invite_intention() {
    // Set before setText, which emits textChanged at once: a listener called from there would
    // otherwise read the prompt as the user's goal.
    vide_ = true;
    champ_->setText(QString::fromUtf8(INVITE_INTENTION));
    encre();
}

void ZoneIntention::intention_focus() {
    // Focus can come back to a field that already holds a goal; without this test the goal would
    // be erased.
    if (!vide_) return;
    vide_ = false;
    encre();
    champ_->clear();
}

void ZoneIntention::intention_defocus() {
    // Blanks alone count as empty, so "   " brings the prompt back. While the prompt is still
    // showing the text isn't empty and nothing changes.
    if (champ_->text().trimmed().isEmpty()) montrer_invite_intention();
}

bool ZoneIntention::eventFilter(QObject* o, QEvent* e) {
    if (o == champ_) {
        if (e->type() == QEvent::FocusIn) intention_focus();
        if (e->type() == QEvent::FocusOut) intention_defocus();
    }
    // The field's focus events are observed, not consumed: the base filter returns false, so the
    // line edit still handles them.
    return QWidget::eventFilter(o, e);
}

void ZoneIntention::encre() {
    teindre(champ_, vide_ ? theme_.muted : theme_.text, theme_.card);
}

void ZoneIntention::apply_theme(const Palette& p) {
    theme_ = p;
    encrer(legende_, p.muted, p.bg);
    encrer(boite_, p.text, p.card);
    encre();
}

// ---- Rhythm chips

ZoneRythmes::ZoneRythmes(QWidget* parent, const Palette& theme) : QWidget(parent) {
    QVBoxLayout* v = pile(this);
    titre_ = etiquette(this, QStringLiteral("Rythme"), 10);
    titre_->setAlignment(Qt::AlignCenter);
    encrer(titre_, theme.muted, theme.bg);
    v->addWidget(titre_);
    v->addSpacing(6);
    auto* rangees = new QWidget(this);
    pile_ = pile(rangees);
    v->addWidget(rangees);
}

// Rebuilds the rows from scratch, filling each from left to right and wrapping by measured width.
// An empty list leaves no row. Without an active index, `actif == i` is false for each chip and
// they all stay neutral.
void ZoneRythmes::refresh_rythmes(const Json& rythmes, std::optional<std::size_t> actif,
                                  const TeintesFenetre& t) {
    // A chip may be the one being pressed: rows go once the event is over.
    for (QWidget* r : rangees_) {
        // Deletion is deferred, so the old row is hidden and taken out of the layout now;
        // otherwise it would share the space with the new rows until then.
        r->hide();
        pile_->removeWidget(r);
        r->deleteLater();
    }
    rangees_.clear();
    pilules_.clear();
    const Palette& p = t.palette;
    encrer(titre_, p.muted, p.bg);
    auto couleur = [&](const char* ph) {
        auto it = t.phases.find(ph);
        return it == t.phases.end() ? t.accent : it->second;
    };
    const auto chiffres = std::make_pair(couleur("work"), couleur("short"));
    QWidget* rangee = nullptr;
    QHBoxLayout* h = nullptr;
    int occupe = 0;
    auto minutes = [](const Json& r, const char* k) {
        // Divides by 60, drops the fraction and never goes below 1: 1500 gives 25, 90 gives 1, 30
        // gives 0 and so 1. A missing or non-numeric value also gives 1.
        return r.contains(k) && r[k].is_number() ? std::max(1, int(r[k].get<double>() / 60)) : 1;
    };
    for (std::size_t i = 0; i < rythmes.size(); ++i) {
        const Json& r = rythmes[i];
        std::string nom =
            r.contains("nom") && r["nom"].is_string() ? r["nom"].get<std::string>() : std::string();
        if (nom.empty()) nom = "Rythme";
        auto* chip = new PiluleRythme(
            nullptr, nom, minutes(r, "work"), minutes(r, "short"), cfg_bool(r, "fourni"),
            [this, i] {
                // The chip reports its position in `rythmes`, so the chips must be rebuilt
                // whenever entries are added, removed or reordered.
                if (appliquer) appliquer(i);
            },
            p, actif == i ? "accent" : "neutre");
        chip->apply_theme(p, t.accent, p.bg, chiffres);
        // A long name would push the chip past the column and its minutes out of sight.
        chip->limiter_largeur(LARGEUR - ECART);
        // Measured after the limit above, so it is the final width. The gap is counted for the
        // last chip of a row as well: with a LARGEUR of 300, footprints of 120, 120 and 80 would
        // send the third to a new row, since 320 > 300.
        const int emprise = chip->largeur() + ECART;
        if (!rangee || (occupe > 0 && occupe + emprise > LARGEUR)) {
            rangee = new QWidget(this);
            auto* centre = new QHBoxLayout(rangee);
            centre->setContentsMargins(0, 0, 0, 4);
            centre->setSpacing(0);
            auto* interieur = new QWidget(rangee);
            h = new QHBoxLayout(interieur);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(0);
            centre->addWidget(interieur, 0, Qt::AlignHCenter);
            pile_->addWidget(rangee);
            rangees_.push_back(rangee);
            occupe = 0;
        }
        // The chip was made without a parent because its row depends on its width. Here it joins
        // the current row's inner widget, which then owns it and takes it along when the row is
        // deleted.
        chip->setParent(h->parentWidget());
        h->addWidget(chip);
        h->addSpacing(ECART);
        occupe += emprise;
        pilules_.push_back(chip);
    }
}

// ---- Quick adjustment

ZoneRapide::ZoneRapide(QWidget* parent, const Palette& theme, std::function<void(int)> ajuster)
    : QWidget(parent) {
    QVBoxLayout* v = pile(this);
    titre_ = etiquette(this, QStringLiteral("Réglage rapide · Travail"), 10, true);
    titre_->setAlignment(Qt::AlignCenter);
    rail_ = new RailRapide(this, {-5, -1, 1, 5}, std::move(ajuster), theme, LARGEUR_COLONNE_D);
    rail_->setFixedWidth(LARGEUR_COLONNE_D);
    rail_->setAccessibleName(QStringLiteral("Réglage rapide"));
    v->addWidget(titre_);
    v->addSpacing(8);
    v->addWidget(rail_);
}

void ZoneRapide::refresh_rapide(const std::string& titre, const std::string& valeur) {
    titre_->setText(QString::fromStdString(titre));
    rail_->set_valeur(valeur);
}

void ZoneRapide::apply_theme(const TeintesFenetre& t) {
    encrer(titre_, t.palette.muted, t.palette.bg);
    rail_->apply_theme(t.palette, t.accent);
}

// ---- Office row

LigneBureau::LigneBureau(QWidget* parent, Timers& timers, const Clock& clock, const Palette& theme,
                         bool actif, std::function<void(bool)> basculer)
    : QWidget(parent), theme_(theme) {
    setFixedSize(LARGEUR_COLONNE_D, HAUTEUR);
    nom_ = etiquette(this, QStringLiteral("Journée de bureau"), 12);
    // Provisional place: peindre_badge_bureau moves the name once the badge's word is known.
    nom_->move(72, 11);
    nom_->adjustSize();
    switch_ = new Switch(this, timers, clock, actif, std::move(basculer), theme);
    switch_->setFixedSize(Switch::L, Switch::H);
    switch_->move(LARGEUR_COLONNE_D - 53, 7);
    switch_->setAccessibleName(QStringLiteral("Journée de bureau"));
}

void LigneBureau::peindre_badge_bureau(bool actif, const std::string& teinte) {
    badge_ = actif ? QStringLiteral("Actif") : QStringLiteral("Inactif");
    teinte_ = teinte;
    // The 32 is what surrounds the word: 23 before it (9 of padding, the 7 wide dot, 7 of gap) and
    // 9 after. paintEvent repeats this sum with the same font, so both must change together.
    const int largeur = mesure(police(FAMILLES_TEXTE(), 10, true), badge_) + 32;
    // The badge starts at 10, so this leaves 8 after it: a word 30 wide gives a badge of 62,
    // ending at 72, and the name at 80.
    nom_->move(18 + largeur, 11);
    nom_->adjustSize();
    update();
}

void LigneBureau::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The window colour goes down first, so that it shows in the corners outside the rounded card.
    p.fillRect(rect(), qcouleur(theme_.bg));
    p.setPen(Qt::NoPen);
    p.setBrush(qcouleur(theme_.card));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    // Badge at (10, 9), 22 high: a pill tinted 16 % toward its colour, a dot and the word.
    const QFont f = police(FAMILLES_TEXTE(), 10, true);
    const int largeur = mesure(f, badge_) + 32;
    const QString teinte = QString::fromStdString(teinte_.empty() ? theme_.muted : teinte_);
    p.setBrush(qcouleur(melange_hex(theme_.card, teinte.toStdString(), 0.16)));
    p.drawRoundedRect(QRectF(10, 9, largeur, 22), 11, 11);
    p.setBrush(QColor(teinte));
    p.drawEllipse(QRectF(10 + 9, 9 + 8, 7, 7));
    p.setPen(QColor(teinte));
    p.setFont(f);
    p.drawText(QRectF(10 + 23, 9, largeur - 23, 22), Qt::AlignLeft | Qt::AlignVCenter, badge_);
}

void LigneBureau::apply_theme(const Palette& p, const std::string& accent,
                              const std::string& teinte_dej) {
    theme_ = p;
    encrer(nom_, p.text, p.card);
    switch_->apply_theme(p, accent, p.card);
    // The switch is the source of the state here; the lunch tint is used when it is on and the
    // muted ink when it is off.
    peindre_badge_bureau(switch_->etat(), switch_->etat() ? teinte_dej : p.muted);
}

// ---- Office banner

BandeauBureau::BandeauBureau(QWidget* parent, const Palette& theme) : QWidget(parent) {
    QVBoxLayout* v = pile(this);
    carte_ = new Card(this, theme);
    v->addWidget(carte_);
    titre_ = etiquette(carte_->contenu(), QStringLiteral("Journée de bureau active"), 12, true);
    titre_->setContentsMargins(12, 10, 12, 2);
    texte_ = etiquette(carte_->contenu(),
                       QStringLiteral("Le plan suit l'heure réelle : les rythmes et le réglage "
                                      "rapide n'ont pas d'effet tant qu'elle est active."),
                       10);
    texte_->setWordWrap(true);
    // 280 for the text plus the 12 margins on both sides; the fixed width settles where the lines
    // wrap, and so the label's height.
    texte_->setFixedWidth(280 + 24);
    texte_->setContentsMargins(12, 8, 12, 0);
    auto* rangee = new QWidget(carte_->contenu());
    auto* h = new QHBoxLayout(rangee);
    h->setContentsMargins(12, 10, 12, 12);
    h->setSpacing(0);
    modifier_ = new Pilule(
        rangee, "Modifier mes horaires",
        [this] {
            // The callback is looked up at the press, so it can be set after construction or left
            // empty.
            if (sur_modifier) sur_modifier();
        },
        theme, "accent", 10, 26);
    revenir_ = new Pilule(
        rangee, "Revenir au minuteur libre",
        [this] {
            if (sur_revenir) sur_revenir();
        },
        theme, "neutre", 10, 26);
    h->addWidget(modifier_);
    h->addSpacing(8);
    h->addWidget(revenir_);
    h->addStretch(1);
    carte_->lignes()->addWidget(titre_);
    carte_->lignes()->addWidget(texte_);
    carte_->lignes()->addWidget(rangee);
}

void BandeauBureau::apply_theme(const Palette& p, const std::string& accent,
                                const std::string& teinte_dej) {
    carte_->apply_theme(p);
    encrer(titre_, teinte_dej, p.card);
    encrer(texte_, p.muted, p.card);
    modifier_->apply_theme(p, accent, p.card);
    revenir_->apply_theme(p, accent, p.card);
}

} // namespace veltora
