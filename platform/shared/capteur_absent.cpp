/*
 * Gives callers a null catcher and drops the callbacks they pass.
 */
#include "platform/shared/capteur.h"

namespace veltora {

std::unique_ptr<CapteurPointeur> capteur_pointeur(CapteurPointeur::Rappels) {
    return nullptr;
}

} // namespace veltora
