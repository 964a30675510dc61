/*
 * Builds the header's single row and forwards its three links to callbacks that the owner sets.
 * The dot's colour is kept in couleur_point_, which lets set_point and apply_theme run in either
 * order without losing it. Gaps are explicit spacings, since the layout's own spacing is zero.
 */
#include "window/entete.h"

#include "controls/lien_entete.h"
#include "platform/shared/systeme.h"
#include "window/elements.h"

#include <QHBoxLayout>

namespace veltora {

Entete::Entete(QWidget* parent, const Palette& theme) : QWidget(parent) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    point_ = new Pastille(this, 8, theme);
    titre_ = etiquette(this, QString::fromUtf8(APP_NAME), 13, true);
    note_ = etiquette(this, QString(), 11);
    note_->hide();
    lien_ = new LienEntete(
        this, "Réglages", "roue",
        [this] {
            // Read at the click, so the owner may set the callback after construction; while it is
            // empty the link does nothing.
            if (sur_reglages) sur_reglages();
        },
        theme);
    reduire_ = new LienTexte(this, QStringLiteral("Reduire"), 11, [this] {
        if (sur_reduire) sur_reduire();
    });
    quitter_ = new LienTexte(this, QStringLiteral("Quitter"), 11, [this] {
        if (sur_quitter) sur_quitter();
    });
    h->addWidget(point_, 0, Qt::AlignVCenter);
    h->addSpacing(7);
    h->addWidget(titre_, 0, Qt::AlignVCenter);
    h->addSpacing(10);
    h->addWidget(note_, 0, Qt::AlignVCenter);
    // Takes the spare width, which pushes the links to the right edge.
    h->addStretch(1);
    h->addWidget(lien_, 0, Qt::AlignVCenter);
    h->addSpacing(12);
    h->addWidget(reduire_, 0, Qt::AlignVCenter);
    h->addSpacing(12);
    h->addWidget(quitter_, 0, Qt::AlignVCenter);
}

void Entete::marquer_reglages(bool ouverts) {
    if (ouverts)
        lien_->set_texte("Accueil", "maison");
    else
        lien_->set_texte("Réglages", "roue");
}

void Entete::set_point(std::optional<std::string> couleur) {
    couleur_point_ = std::move(couleur);
    // The dot's current palette is passed back, so only the disc's colour changes.
    point_->apply_theme(point_->theme(), couleur_point_);
}

void Entete::set_note(const std::string& texte) {
    note_->setText(QString::fromStdString(texte));
    note_->setAccessibleName(note_->text());
    note_->setVisible(!texte.empty());
}

void Entete::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    point_->apply_theme(p, couleur_point_);
    encrer(titre_, p.text, p.bg);
    encrer(note_, t.accent, p.bg);
    lien_->apply_theme(p, t.accent, p.bg);
    encrer(reduire_, p.muted, p.bg);
    encrer(quitter_, p.muted, p.bg);
}

} // namespace veltora
