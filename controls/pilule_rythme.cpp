/*
 * Lays out a two-line pill, with a name above a pair of numbers. The wider line sets the width,
 * subject to an optional cap, and the inherited mesurer applies it. calculer then fits the name to
 * that width and works out where each piece of the number line begins, so peindre has only stored
 * results to draw.
 */
#include "controls/pilule_rythme.h"

#include "controls/polices.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <tuple>

namespace veltora {

PiluleRythme::PiluleRythme(QWidget* parent, std::string nom, int travail, int pause, bool fourni,
                           std::function<void()> cmd, const Palette& theme, std::string ton)
    : Pilule(parent, std::move(nom), std::move(cmd), theme, std::move(ton), 11, HAUTEUR),
      travail_(travail), pause_(pause), fourni_(fourni),
      police_nom_(veltora::police(FAMILLES_TEXTE(), 11, true)),
      police_nombres_(veltora::police(FAMILLES_CHIFFRES(), 12, true)) {
    // The base constructor measured with its own rule, before this class's fonts existed, so the
    // size has to be computed again.
    mesurer();
}

void PiluleRythme::apply_theme(const Palette& theme, std::optional<std::string> accent,
                               std::optional<std::string> fond,
                               std::optional<std::pair<std::string, std::string>> phases) {
    // Stored before the theme is handed on, so that anything recomputed from there sees the new
    // colours. Without a pair the previous colours stay.
    if (phases) std::tie(couleur_travail_, couleur_pause_) = *phases;
    Pilule::apply_theme(theme, std::move(accent), std::move(fond));
}

int PiluleRythme::largeur_mesuree() const {
    QString nombres = QStringLiteral("%1 / %2").arg(travail_).arg(pause_);
    // A name of 60 px over numbers of 45 px gives 60 + 32 = 92; a cap of 80 would bring that down
    // to 80.
    const int l = std::max(mesure(police_nom_, QString::fromStdString(texte_)),
                           mesure(police_nombres_, nombres)) +
                  2 * 16;
    return largeur_max_ > 0 ? std::min(l, largeur_max_) : l;
}

void PiluleRythme::limiter_largeur(int largeur) {
    // Zero or a negative value removes the cap.
    largeur_max_ = std::max(0, largeur);
    mesurer();
}

void PiluleRythme::calculer() {
    auto [fill, ink] = teintes();
    const QString nom = QString::fromStdString(texte_);
    // Cut only when it does not fit: measured to the pixel, a name that fits could lose its end.
    const int libre = largeur_ - 2 * 16;
    nom_affiche_ = mesure(police_nom_, nom) <= libre
                       ? nom
                       : QFontMetrics(police_nom_).elidedText(nom, Qt::ElideRight, libre);
    // An empty tooltip clears the one left by an earlier, shortened name.
    setToolTip(nom_affiche_ == nom ? QString() : nom);
    fond_ = qcouleur(surface(theme_.bg));
    double rayon = std::min(14.0, hauteur_ / 2.0);
    forme_ = forme_arrondie(0, 0, largeur_, hauteur_, rayon, fond_, qcouleur(fill), dpr(), 10);
    encre_ = qcouleur(ink);
    bool accent = ton_ == "accent";
    const Run modeles[] = {
        {QString::number(travail_), 0, qcouleur(accent ? ink : couleur_travail_)},
        {QStringLiteral(" / "), 0, qcouleur(accent ? ink : theme_.muted)},
        {QString::number(pause_), 0, qcouleur(accent ? ink : couleur_pause_)},
    };
    QString tout;
    for (const auto& r : modeles)
        tout += r.texte;
    // The full line is measured once to centre it, then each run starts where the previous one
    // ended. In a pill 92 wide, a 45 px line starts at 23.5; if its first number takes 16 px, the
    // separator starts at 39.5.
    double x = largeur_ / 2.0 - mesure(police_nombres_, tout) / 2.0;
    runs_.clear();
    for (auto r : modeles) {
        r.x = x;
        x += mesure(police_nombres_, r.texte);
        runs_.push_back(r);
    }
}

void PiluleRythme::peindre(QPainter& p) {
    forme_.peindre(p);
    // The line heights 15 and 33 lie equally far from the middle of the 48 px pill.
    dessiner_texte(p, {largeur_ / 2.0, 15}, nom_affiche_, police_nom_, encre_);
    for (const auto& r : runs_)
        dessiner_texte(p, {r.x, 33}, r.texte, police_nombres_, r.couleur, Ancre::ouest);
}

Accessible PiluleRythme::accessible() const {
    Accessible a = Pilule::accessible();
    a.description = QStringLiteral("%1 / %2").arg(travail_).arg(pause_);
    return a;
}

} // namespace veltora
