// Linux and Windows: the toolkit knows every screen; the window services have nothing to do.
#include "platform/shared/fenetre_native.h"

#include <QGuiApplication>
#include <QScreen>

namespace veltora {

bool arrondir_fenetre(QWidget*, double) {
    return false;
}
void rafraichir_ombre(QWidget*) {}
bool enlever_ombre_fenetre(QWidget*, bool) {
    return false;
}
bool suivre_tous_les_bureaux(QWidget*) {
    return false;
}

BornesEcran ecran_sous_le_pointeur(int x, int y, int largeur, int hauteur) {
    std::vector<BornesEcran> ecrans;
    if (qGuiApp)
        for (QScreen* s : QGuiApplication::screens()) {
            QRect g = s->geometry();
            ecrans.push_back({g.x(), g.y(), g.width(), g.height()});
        }
    return ecran_contenant(ecrans, x, y, largeur, hauteur);
}

} // namespace veltora
