/*
 * Does the integer work behind a layer surface. placement_couche runs sur_axe once per axis and
 * merges both results into edge bits, size and margins; taille_tampon bounds the memory for a
 * picture; attenuer then scales pixels in place. They share no state.
 */
#include "platform/shared/couche_calcul.h"

namespace veltora {

namespace {

struct Axe {
    bool debut = false, fin = false;
    int taille = 0, marge_debut = 0, marge_fin = 0;
};

Axe sur_axe(int pos, int taille, int ecran) {
    Axe a;
    const int avant = pos;
    const int apres = ecran - pos - taille;
    // Spanning or overflowing both edges leaves size and margins at 0.
    if (avant <= 0 && apres <= 0) {
        a.debut = a.fin = true;
        return a;
    }
    a.taille = taille;
    // At 1500 with size 300 on a 1920 screen, 120 remains after and the end edge wins.
    if (apres < avant) {
        a.fin = true;
        a.marge_fin = apres;
    } else {
        a.debut = true;
        a.marge_debut = avant;
    }
    return a;
}

} // namespace

PlacementCouche placement_couche(int x, int y, int largeur, int hauteur, int ecran_l, int ecran_h) {
    const Axe h = sur_axe(x, largeur, ecran_l);
    const Axe v = sur_axe(y, hauteur, ecran_h);
    PlacementCouche p;
    if (h.debut) p.ancres |= ANCRE_GAUCHE;
    if (h.fin) p.ancres |= ANCRE_DROITE;
    if (v.debut) p.ancres |= ANCRE_HAUT;
    if (v.fin) p.ancres |= ANCRE_BAS;
    p.largeur = h.taille;
    p.hauteur = v.taille;
    p.marge_gauche = h.marge_debut;
    p.marge_droite = h.marge_fin;
    p.marge_haut = v.marge_debut;
    p.marge_bas = v.marge_fin;
    return p;
}

std::optional<TailleTampon> taille_tampon(int largeur, int hauteur) {
    constexpr std::size_t PLAFOND = std::size_t(256) << 20;
    if (largeur <= 0 || hauteur <= 0) return std::nullopt;
    const std::size_t pas = std::size_t(largeur) * 4;
    // Dividing the cap avoids an overflowing product; a row of 32768 bytes allows 8192 rows.
    if (pas > PLAFOND || std::size_t(hauteur) > PLAFOND / pas) return std::nullopt;
    return TailleTampon{int(pas), pas * std::size_t(hauteur)};
}

void attenuer(std::uint32_t* pixels, int pas, int x, int y, int largeur, int hauteur,
              double opacite) {
    // The negated test also turns NaN away. The zone is not clipped, so it must lie inside the
    // picture.
    if (!pixels || largeur <= 0 || hauteur <= 0 || !(opacite < 1.0)) return;
    const std::uint32_t a =
        opacite > 0 ? static_cast<std::uint32_t>(opacite * 255.0 + 0.5) : std::uint32_t{0};
    // Two channels at a time, each times a / 255, rounded.
    auto deux = [a](std::uint32_t paire) {
        // Each product is at most 65025, so it stays within its 16 bits and never carries into its
        // neighbour. With 200 and a = 128, 25600 becomes 25828, then 100.
        std::uint32_t t = paire * a;
        t = (t + ((t >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8;
        return t & 0x00ff00ffu;
    };
    for (int j = 0; j < hauteur; ++j) {
        auto* ligne = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                       std::size_t(y + j) * std::size_t(pas)) +
                      x;
        for (int i = 0; i < largeur; ++i) {
            const std::uint32_t v = ligne[i];
            ligne[i] = deux(v & 0x00ff00ffu) | (deux((v >> 8) & 0x00ff00ffu) << 8);
        }
    }
}

} // namespace veltora
