// macOS: every service is a command or a NatifsSysteme call; the window server composites every
// window.
#include "platform/shared/services.h"
#include "platform/shared/transparence.h"

namespace veltora {

Systeme creer_systeme() {
    Systeme s{creer_natifs(), capacites_de(Plateforme::Mac)};
    s.capacites.opacite_animable = [] { return translucidite_possible(); };
    return s;
}

std::unique_ptr<ServicesSysteme> creer_services(Processes& processes, NatifsSysteme& natifs,
                                                const Json& cfg, std::string dossier_ressources) {
    return std::make_unique<ServicesSysteme>(Plateforme::Mac, processes, natifs, cfg,
                                             std::move(dossier_ressources));
}

} // namespace veltora
