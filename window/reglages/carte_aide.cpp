/*
 * Builds the help card in three rows: a heading, two pills that hand an address to the opener
 * given by the caller, and the program's name and version. Colours are set again on the same
 * widgets at each theme change.
 */
#include "window/reglages/carte_aide.h"

#include "controls/pilule.h"
#include "platform/shared/systeme.h"
#include "window/elements.h"

#include <QHBoxLayout>
#include <QLabel>

namespace veltora {

std::string hote_site(const std::string& adresse) {
    std::string reste = adresse;
    auto schema = reste.find("://");
    if (schema != std::string::npos) reste = reste.substr(schema + 3);
    auto fin = reste.find_first_of("/?#");
    if (fin != std::string::npos) reste = reste.substr(0, fin);
    auto at = reste.rfind('@');
    if (at != std::string::npos) reste = reste.substr(at + 1);
    // The port is cut last, because a user part may hold a colon of its own, as in "b:x@c".
    auto port = reste.find(':');
    if (port != std::string::npos) reste = reste.substr(0, port);
    return reste.empty() ? adresse : reste;
}

CarteAide::CarteAide(QWidget* parent, const Palette& theme, const std::string& courriel,
                     const std::string& site, std::function<void(const std::string&)> ouvrir)
    : CarteReglage(parent, theme) {
    QWidget* e = entete_carte(
        contenu(), titre_, note_, "Assistance",
        QString::fromUtf8("Une question, un souci, une idée : écris-nous, on répond."));
    ajouter_rangee(e);

    auto* r = new QWidget(contenu());
    auto* l = new QHBoxLayout(r);
    l->setContentsMargins(14, 0, 14, 12);
    l->setSpacing(0);
    courriel_ = new Pilule(
        r, courriel, [ouvrir, courriel] { ouvrir("mailto:" + courriel); }, theme, "accent", 10, 28);
    l->addWidget(courriel_);
    l->addSpacing(8);
    // The pill shows the host alone but opens the full address. The lambda holds copies of the
    // address and the opener, since the constructor's references may be gone by the time of a
    // click.
    site_ = new Pilule(
        r, hote_site(site), [ouvrir, site] { ouvrir(site); }, theme, "neutre", 10, 28);
    l->addWidget(site_);
    l->addSpacing(8);
    l->addStretch(1);
    ajouter_rangee(r);

    auto* b = new QWidget(contenu());
    auto* bl = new QHBoxLayout(b);
    bl->setContentsMargins(14, 0, 14, 12);
    version_ = etiquette(b, QString::fromStdString(std::string(APP_NAME) + " " + VERSION), 10);
    bl->addWidget(version_);
    bl->addStretch(1);
    ajouter_rangee(b);
}

void CarteAide::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    teindre_fond(p);
    encrer(titre_, p.text, p.card);
    encrer(note_, p.muted, p.card);
    encrer(version_, p.muted, p.card);
    courriel_->apply_theme(p, t.accent, p.card);
    site_->apply_theme(p, t.accent, p.card);
}

} // namespace veltora
