// The glow's geometry and breathing, as plain numbers.
#pragma once

#include <vector>

namespace veltora {

inline constexpr int EPAISSEUR = 46;
inline constexpr double ALPHA_BAS = 0.1;
inline constexpr double ALPHA_HAUT = 0.42;
inline constexpr double PERIODE = 2.6;
inline constexpr int PAS_HALO_MS = 40;
inline constexpr int PAS_HALO_CALME_MS = 400;

struct Bande {
    int x, y, largeur, hauteur;
    bool operator==(const Bande&) const = default;
};

// Top, bottom, left, right bands for a W × H screen; bands with no area are left out.
std::vector<Bande> bandes_halo(int largeur, int hauteur, int haut);

// Opacity at monotonic time `t`: a breath from 0.1 to 0.42 and back every 2.6 s, or a still
// 0.26 with reduced motion.
double opacite_halo(double t, bool mouvement_reduit);

} // namespace veltora
