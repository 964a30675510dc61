#include "window/regles_fenetre.h"

#include "core/config.h"

namespace veltora {

bool fenetre_epuree(const Capacites& c, const Json& cfg) {
    return c.fenetre_sans_titre && lire(cfg, CLE_FENETRE_EPUREE);
}

std::optional<std::string> chemin_icone_fenetre(const Capacites& c, const std::string& ressources) {
    std::string chemin = ressources + "/" + c.icone_fenetre;
    if (ressources.empty() || !existe(chemin)) return std::nullopt;
    return chemin;
}

} // namespace veltora
