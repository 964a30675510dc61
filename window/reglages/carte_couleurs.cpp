/*
 * Shows one row per phase with its colour, and a single swatch panel that the rows share. A row's
 * button opens the panel for its phase, moves it there from another phase, or closes it if it was
 * already there. A picked colour goes straight to the caller's callback, and the rows change only
 * when apply_theme brings new tints. The card keeps the last tints so that it can redraw itself
 * when the panel opens or closes.
 */
#include "window/reglages/carte_couleurs.h"

#include "controls/formes.h"
#include "controls/nuancier.h"
#include "controls/pilule.h"
#include "controls/polices.h"
#include "core/moteur.h"
#include "window/elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace veltora {

namespace {
constexpr int MARGE = 20;
} // namespace

// Keeps only the colours that differ from the theme's own. Picking the default erases the phase's
// entry instead of storing it, so the phase goes on following the theme when that changes. The
// comparison is on the exact text, so the same colour written differently is stored. Settings that
// are not an object count as empty, and the input is left untouched.
Json couleurs_apres_choix(const Json& couleurs, const std::string& theme_name,
                          const std::string& phase, const std::string& couleur) {
    Json m = couleurs.is_object() ? couleurs : Json::object();
    if (couleur == couleur_phase(theme_name, phase))
        m.erase(phase);
    else
        m[phase] = couleur;
    return m;
}

DisqueCouleur::DisqueCouleur(QWidget* parent) : QWidget(parent) {
    setFixedSize(26, 26);
}

void DisqueCouleur::afficher(const std::string& couleur, const Palette& theme) {
    couleur_ = couleur;
    theme_ = theme;
    update();
}

void DisqueCouleur::paintEvent(QPaintEvent*) {
    // Nothing is drawn until afficher has given a colour.
    if (couleur_.empty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), qcouleur(theme_.card));
    p.setPen(QPen(qcouleur(theme_.separator), 1));
    p.setBrush(qcouleur(couleur_));
    // The half-pixel inset leaves room for the 1 px outline: a 25 px circle with half a pixel of
    // stroke on each side fills the 26 px widget exactly, without being clipped.
    p.drawEllipse(QRectF(0.5, 0.5, 25, 25));
}

CarteCouleurs::CarteCouleurs(QWidget* parent, const Palette& theme,
                             std::function<void(const std::string&)> choisir,
                             std::function<void()> apres_ouverture)
    : CarteReglage(parent, theme), apres_ouverture_(std::move(apres_ouverture)) {
    QWidget* c = contenu();
    auto* r = new QWidget(c);
    auto* l = new QHBoxLayout(r);
    l->setContentsMargins(MARGE, 20, MARGE, 0);
    l->setSpacing(0);
    titre_ = etiquette(r, "Code couleur", 15, true);
    note_entete_ = etiquette(r, "Chaque phase se change independamment", 11);
    l->addWidget(titre_);
    l->addStretch(1);
    l->addWidget(note_entete_);
    ajouter_rangee(r);

    // The widget arrays share the index of PHASES_CODE_COULEUR, and apply_theme relies on that to
    // match each row with its phase.
    for (std::size_t i = 0; i < PHASES_CODE_COULEUR.size(); ++i) {
        const std::string phase = PHASES_CODE_COULEUR[i];
        auto* ligne = new QWidget(c);
        ligne->setFixedHeight(34);
        auto* h = new QHBoxLayout(ligne);
        h->setContentsMargins(MARGE, 0, MARGE, 0);
        h->setSpacing(0);
        disques_[i] = new DisqueCouleur(ligne);
        h->addWidget(disques_[i], 0, Qt::AlignVCenter);
        h->addSpacing(10);
        libelles_[i] = etiquette(ligne, QString::fromStdString(libelle_phase(phase)), 12);
        h->addWidget(libelles_[i]);
        h->addSpacing(10);
        textes_[i] = new QLabel(ligne);
        textes_[i]->setFont(police(FAMILLES_CHIFFRES(), 11));
        h->addWidget(textes_[i]);
        h->addStretch(1);
        // The phase is captured by value, since the loop's variable is gone when the button is
        // clicked.
        modifier_[i] = new Pilule(
            ligne, "Modifier", [this, phase] { ouvrir_nuancier(phase); }, theme, "neutre", 11, 26);
        modifier_[i]->setAccessibleName(QString::fromStdString("Modifier " + libelle_phase(phase)));
        h->addWidget(modifier_[i], 0, Qt::AlignVCenter);
        ajouter_rangee(ligne);
    }
    cale(8);

    zone_ = new QWidget(c);
    zone_->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(zone_);
    v->setContentsMargins(14, 10, 14, 0);
    v->setSpacing(0);
    titre_zone_ = etiquette(zone_, QString(), 10, true);
    v->addWidget(titre_zone_);
    v->addSpacing(6);
    nuancier_ = new Nuancier(zone_, std::move(choisir), theme);
    // A row of n swatches has n - 1 gaps between them. The height below allows for two rows and
    // one gap, so more colours than two rows hold would need a taller panel.
    const int cote =
        Nuancier::PAR_RANGEE * Nuancier::TAILLE + (Nuancier::PAR_RANGEE - 1) * Nuancier::ECART;
    nuancier_->setFixedSize(cote, 2 * Nuancier::TAILLE + Nuancier::ECART);
    v->addWidget(nuancier_);
    v->addSpacing(6);
    note_zone_ =
        etiquette(zone_,
                  QString::fromUtf8(
                      "L'encre posée dessus est choisie toute seule, la plus lisible des deux."),
                  11);
    note_zone_->setWordWrap(true);
    note_zone_->setFixedWidth(520);
    v->addWidget(note_zone_);
    v->addSpacing(6);
    // The frame carries the outer margins and is what gets hidden, so a closed panel leaves no
    // empty band in the card. It starts hidden because no phase is chosen yet.
    auto* cadre = new QWidget(c);
    auto* cz = new QVBoxLayout(cadre);
    cz->setContentsMargins(MARGE, 10, MARGE, 0);
    cz->addWidget(zone_);
    ajouter_rangee(cadre);
    cadre->setVisible(false);
}

void CarteCouleurs::ouvrir_nuancier(const std::string& phase) {
    // zone_ was created under the card's content, but adding it to the frame's layout made the
    // frame its parent. Putting another widget between the two would make this line hide the wrong
    // one.
    QWidget* cadre = zone_->parentWidget();
    // A second click on the same phase closes the panel. A click on another phase keeps it open
    // and only changes the title and the marked swatch.
    if (nuancier_phase_ == phase) {
        nuancier_phase_.reset();
        cadre->setVisible(false);
    } else {
        nuancier_phase_ = phase;
        titre_zone_->setText(QString::fromStdString(libelle_phase(phase)));
        // A phase with no known tint, as before the first apply_theme, clears the mark instead of
        // keeping the previous phase's.
        auto it = teintes_.phases.find(phase);
        marquer(it == teintes_.phases.end() ? std::nullopt
                                            : std::optional<std::string>(it->second));
        cadre->setVisible(true);
    }
    // Redraws the rows so that the open phase's button takes the accent tone and the others go
    // back to neutral. An empty accent means no theme has been applied yet, so there is nothing to
    // redraw with.
    if (!teintes_.accent.empty()) apply_theme(teintes_);
    // Called on closing as well as opening, since the card's height changes both ways.
    if (apres_ouverture_) apres_ouverture_();
}

void CarteCouleurs::marquer(const std::optional<std::string>& couleur) {
    nuancier_->marquer(couleur);
}

void CarteCouleurs::apply_theme(const TeintesFenetre& t) {
    teintes_ = t;
    const Palette& p = t.palette;
    teindre_fond(p);
    for (std::size_t i = 0; i < PHASES_CODE_COULEUR.size(); ++i) {
        auto it = t.phases.find(PHASES_CODE_COULEUR[i]);
        // A phase missing from the tints falls back to the muted colour, in the disc and in the
        // text beside it.
        std::string couleur = it == t.phases.end() ? p.muted : it->second;
        disques_[i]->afficher(couleur, p);
        textes_[i]->setText(QString::fromStdString(couleur));
        encrer(libelles_[i], p.text, p.card);
        encrer(textes_[i], p.muted, p.card);
        modifier_[i]->apply_theme(p, t.accent, p.card);
        // With the panel closed nuancier_phase_ is empty and equals no phase, so all the buttons
        // turn neutral.
        modifier_[i]->set_ton(nuancier_phase_ == PHASES_CODE_COULEUR[i] ? "accent" : "neutre");
    }
    encrer(titre_, p.text, p.card);
    encrer(note_entete_, p.muted, p.card);
    encrer(zone_, p.text, p.card);
    encrer(titre_zone_, p.muted, p.card);
    encrer(note_zone_, p.muted, p.card);
    nuancier_->apply_theme(p, std::nullopt, p.card);
}

} // namespace veltora
