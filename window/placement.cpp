/*
 * Works out the window's top-left corner in whole pixels, clamping each axis to the screen on its
 * own.
 */
#include "window/placement.h"

#include "core/heure_locale.h"

#include <algorithm>

namespace veltora {

Position poser_sous_la_barre(double centre_icone, double bas_icone, int hauteur, int W, int H) {
    const int w = LARGEUR_FENETRE;
    const int h = std::max(1, hauteur);
    // An icon centred at 1900 on a 1920 px wide screen gives 1560, which the next line brings back
    // to 1232.
    int x = static_cast<int>(arrondi_pair(centre_icone - w / 2.0));
    x = std::max(std::min(x, W - w - 8), 8); // the left margin wins on a narrow screen
    int y = static_cast<int>(arrondi_pair(bas_icone)) + ECART_BARRE;
    y = std::max(std::min(y, std::max(0, H - h - 8)), 0);
    return {x, y};
}

} // namespace veltora
