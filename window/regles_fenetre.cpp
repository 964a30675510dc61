#include "window/regles_fenetre.h"

#include "core/config.h"

namespace veltora {

bool fenetre_epuree(Plateforme p, const Json& cfg) {
    return p == Plateforme::Mac && lire(cfg, CLE_FENETRE_EPUREE);
}

std::optional<std::string> chemin_icone_fenetre(Plateforme p, const std::string& ressources) {
    std::string chemin = p == Plateforme::Windows ? ressources + "/Veltora.ico"
                                                  : ressources + "/icone/veltora-128.png";
    if (ressources.empty() || !existe(chemin)) return std::nullopt;
    return chemin;
}

} // namespace veltora
