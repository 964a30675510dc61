// Linux and the other free desktops: every service is a command.
#include "platform/services.h"

namespace veltora {

std::unique_ptr<ServicesSysteme> creer_services(Processes& processes, NatifsSysteme& natifs,
                                                const Json& cfg, std::string dossier_ressources) {
    return std::make_unique<ServicesSysteme>(Plateforme::Autre, processes, natifs, cfg,
                                             std::move(dossier_ressources));
}

} // namespace veltora
