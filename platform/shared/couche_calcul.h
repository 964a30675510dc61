// Placing a surface on a desktop layer: the edges it hangs from, its size and its distances to
// those edges, as the compositor takes them; and the size of the memory a picture needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace veltora {

// The layer protocol's bits.
enum AncreCouche : std::uint32_t {
    ANCRE_HAUT = 1,
    ANCRE_BAS = 2,
    ANCRE_GAUCHE = 4,
    ANCRE_DROITE = 8
};

struct PlacementCouche {
    std::uint32_t ancres = 0;
    // 0 along an axis held by both its edges: the compositor stretches it there.
    int largeur = 0, hauteur = 0;
    int marge_haut = 0, marge_droite = 0, marge_bas = 0, marge_gauche = 0;
    bool operator==(const PlacementCouche&) const = default;
};

// A rectangle of a screen of `ecran_l` × `ecran_h`, hung from the nearer edge on each axis (the
// top or the left when both are as near), or stretched between both when it spans the screen:
// it keeps its distance to the edges it is nearest to when the screen's size changes.
PlacementCouche placement_couche(int x, int y, int largeur, int hauteur, int ecran_l, int ecran_h);

struct TailleTampon {
    int pas = 0;            // bytes per row, four per pixel
    std::size_t octets = 0; // the whole picture
};

// Nothing for an empty picture or one too large to map (beyond 256 MiB).
std::optional<TailleTampon> taille_tampon(int largeur, int hauteur);

// Fades a zone of a premultiplied ARGB picture (`pas` bytes per row) to `opacite` (0 to 1), as
// a window's opacity would: the whole zone at once, shadows under digits included. Painting it
// at full opacity first keeps the raster engine on its direct paths: drawn at an opacity, every
// glyph becomes spans that it spreads over its threads.
void attenuer(std::uint32_t* pixels, int pas, int x, int y, int largeur, int hauteur,
              double opacite);

} // namespace veltora
