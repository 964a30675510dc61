// macOS and Windows: every service is a command or a NatifsSysteme call.
#include "platform/services.h"

namespace veltora {

std::unique_ptr<ServicesSysteme> creer_services(Processes& processes, NatifsSysteme& natifs,
                                                const Json& cfg, std::string dossier_ressources) {
    return std::make_unique<ServicesSysteme>(plateforme_courante(), processes, natifs, cfg,
                                             std::move(dossier_ressources));
}

} // namespace veltora
