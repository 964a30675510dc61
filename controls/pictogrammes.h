// The line icons of the controls, drawn with the painter so that no icon font has to be shipped:
// the round buttons' pictograms (shared with the floating timer's buttons), the header link's
// glyphs, the check-in icons and the statistics icons.
#pragma once

#include <QColor>
#include <map>
#include <string>

class QPainter;

namespace veltora {

// Draws the pictogram "lecture", "pause", "suivant", "agrandir" or "reset" centred on (cx, cy) at
// size unit t; any other name draws nothing.
void dessiner_picto(QPainter& p, const std::string& nom, double cx, double cy, double t,
                    const QColor& couleur);

// Draws the header link's gear ("roue") or house ("maison"), about 14 px across; any other name
// draws nothing.
void dessiner_glyphe_lien(QPainter& p, const std::string& nom, double cx, double cy,
                          const QColor& couleur);

// Size of a check-in icon.
constexpr int TAILLE_ICONE_ETAT = 22;

// Icon of each check-in key; an unknown key takes "bien".
const std::map<std::string, std::string>& ICONES_ETATS();
std::string icone_etat(const std::string& cle);

// Draws the check-in icon "yeux", "nuque", "dos", "poignets", "tete", "energie", "moral" or
// "bien" about (cx, cy), 22 px across; any other name draws nothing.
void dessiner_icone_etat(QPainter& p, const std::string& nom, double cx, double cy,
                         const QColor& couleur);

// Draws the statistics icon "sessions", "temps", "pause" or "passee" on a 22 x 22 area whose
// top-left corner is the painter's origin; any other name draws nothing.
void dessiner_icone_stat(QPainter& p, const std::string& nom, const QColor& couleur);

} // namespace veltora
