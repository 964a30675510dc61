/*
 * Finds which screen rectangle holds a point, falling back to one at the origin with the given
 * size.
 */
#include "platform/shared/fenetre_native.h"

#include <algorithm>

namespace veltora {

BornesEcran ecran_cocoa_sous(const std::vector<CadreCocoa>& cadres, double x, double y, int largeur,
                             int hauteur) {
    // Cocoa's y grows upward from the main screen's bottom; the highest top edge is 0 for us.
    double h = 0;
    for (const CadreCocoa& c : cadres)
        h = std::max(h, c.y + c.hauteur);
    for (const CadreCocoa& c : cadres) {
        // With a 900-high main screen and a 1080-high one above it, h is 1980 and the main
        // screen's top becomes 1080.
        double haut = h - (c.y + c.hauteur);
        // The far edges are excluded, so a point on a shared border belongs to one screen.
        if (c.x <= x && x < c.x + c.largeur && haut <= y && y < haut + c.hauteur)
            return {int(c.x), int(haut), int(c.largeur), int(c.hauteur)};
    }
    return {0, 0, largeur, hauteur};
}

BornesEcran ecran_contenant(const std::vector<BornesEcran>& ecrans, int x, int y, int largeur,
                            int hauteur) {
    for (const BornesEcran& e : ecrans)
        if (e.x <= x && x < e.x + e.largeur && e.y <= y && y < e.y + e.hauteur) return e;
    return {0, 0, largeur, hauteur};
}

} // namespace veltora
