/*
 * Passes changed states to afficher while the item is live, absorbing its exceptions.
 */
#include "platform/shared/element_barre.h"

namespace veltora {

void ElementBarre::refresh(const EtatBarre& e) {
    if (!ok_ || dernier_ == e) return;
    dernier_ = e;
    ++affichages_;
    try {
        afficher(e);
    } catch (...) {
    }
}

} // namespace veltora
