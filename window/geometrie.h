// The main window's fixed measures, in logical pixels.
#pragma once

#include "window/placement.h"

namespace veltora {

inline constexpr int MARGE_FENETRE = 24;
inline constexpr int MARGE_HAUT = 20; // above the header and below the last region
inline constexpr int LARGEUR_CONTENU = LARGEUR_FENETRE - 2 * MARGE_FENETRE;
inline constexpr int RAYON_ANNEAU = 110;
inline constexpr int EPAISSEUR_ANNEAU = 10;
inline constexpr int LARGEUR_COLONNE_G = 236;
inline constexpr int ECART_COLONNES = 28;
inline constexpr int LARGEUR_COLONNE_D = LARGEUR_CONTENU - LARGEUR_COLONNE_G - ECART_COLONNES;

static_assert(LARGEUR_CONTENU == 632 && LARGEUR_COLONNE_D == 368);

} // namespace veltora
