#include "platform/shared/transparence.h"

namespace veltora {

// The window servers of macOS and Windows composite every window.
bool translucidite_possible() {
    return true;
}

void envoyer_au_serveur() {}

} // namespace veltora
