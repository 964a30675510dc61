// What the toolkit cannot do on the native window behind one of ours: rounded corners without a
// title bar, no shadow behind a borderless see-through window, a shadow recomputed after a resize,
// every desktop, and the screen under a point. Where the system offers none of it, each call does
// nothing and says so; the program then looks plainer and works the same.
#pragma once

#include <vector>

class QWidget;

namespace veltora {

bool arrondir_fenetre(QWidget* fenetre, double rayon = 14.0);
void rafraichir_ombre(QWidget* fenetre);
bool enlever_ombre_fenetre(QWidget* fenetre, bool fond_clair = true);
bool suivre_tous_les_bureaux(QWidget* fenetre);

struct BornesEcran {
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;
    bool operator==(const BornesEcran&) const = default;
};

// A screen frame as Cocoa counts it: y upward from the bottom of the main screen.
struct CadreCocoa {
    double x, y, largeur, hauteur;
};

// The first frame holding (x, y), given in top-down coordinates, turned top-down; the default
// (0, 0, largeur, hauteur) when none does.
BornesEcran ecran_cocoa_sous(const std::vector<CadreCocoa>& cadres, double x, double y, int largeur,
                             int hauteur);

// The first top-down screen rectangle holding (x, y); the default when none does.
BornesEcran ecran_contenant(const std::vector<BornesEcran>& ecrans, int x, int y, int largeur,
                            int hauteur);

// Bounds of the screen under a point of the toolkit's screen, or (0, 0, largeur, hauteur).
BornesEcran ecran_sous_le_pointeur(int x, int y, int largeur, int hauteur);

} // namespace veltora
