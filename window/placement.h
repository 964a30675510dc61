// Where the main window goes when it opens under the menu-bar icon.
#pragma once

namespace veltora {

inline constexpr int LARGEUR_FENETRE = 680;
inline constexpr int ECART_BARRE = 6;
inline constexpr int DUREE_PREMIER_PLAN_MS = 1200;

struct Position {
    int x, y;
    bool operator==(const Position&) const = default;
};

// Top-left corner for a window of `hauteur` under an icon whose centre and bottom are given in
// screen coordinates, on a W × H screen: centred on the icon, 8 px from the side edges, 6 px
// under the icon, moved up to stay 8 px above the bottom but never above the top.
Position poser_sous_la_barre(double centre_icone, double bas_icone, int hauteur, int W, int H);

} // namespace veltora
