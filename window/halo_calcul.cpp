/*
 * Plain calculations for the glow's edge bands and its opacity over time; nothing is kept between
 * calls.
 */
#include "window/halo_calcul.h"

#include <cmath>
#include <numbers>

namespace veltora {

std::vector<Bande> bandes_halo(int W, int H, int t) {
    const int e = EPAISSEUR;
    std::vector<Bande> bandes;
    // The side bands fit between the top and bottom ones: with H = 800 and t = 30 they start at y
    // = 76 and run 678 px, to 754.
    for (Bande b : {Bande{0, t, W, e}, Bande{0, H - e, W, e}, Bande{0, t + e, e, H - t - 2 * e},
                    Bande{W - e, t + e, e, H - t - 2 * e}})
        if (b.largeur > 0 && b.hauteur > 0) bandes.push_back(b);
    return bandes;
}

double opacite_halo(double t, bool mouvement_reduit) {
    if (mouvement_reduit) return (ALPHA_BAS + ALPHA_HAUT) / 2.0;
    double p = std::fmod(t, PERIODE) / PERIODE;
    // fmod keeps the sign of t, so a negative time is moved back into 0..1.
    if (p < 0) p += 1.0;
    double k = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * p);
    return ALPHA_BAS + (ALPHA_HAUT - ALPHA_BAS) * k;
}

} // namespace veltora
