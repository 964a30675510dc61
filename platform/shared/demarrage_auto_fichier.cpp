// The autostart entry as a file: XDG autostart on Linux and other free systems, a LaunchAgent
// on macOS.
#include "platform/shared/demarrage_auto.h"

#include "core/demarrage_auto.h"
#include "core/fichiers.h"
#include "platform/shared/instance.h"

#include <cstdlib>
#include <filesystem>

namespace veltora {

namespace {
#ifdef __APPLE__
std::string chemin(const std::string& maison) {
    return chemin_agent_launchd(maison);
}
std::string contenu(const std::string& programme) {
    return agent_launchd(programme);
}
// Under launchd the file's presence alone counts as on, so its text is ignored.
bool lu_actif(const std::string&) {
    return true;
}
#else
std::string chemin(const std::string& maison) {
    // The variable may be unset, in which case getenv hands over a null pointer.
    return chemin_entree_xdg(maison, std::getenv("XDG_CONFIG_HOME"));
}
std::string contenu(const std::string& programme) {
    return entree_xdg(programme);
}
bool lu_actif(const std::string& texte) {
    return entree_xdg_active(texte);
}
#endif
} // namespace

DemarrageAuto::DemarrageAuto(std::string programme, std::string maison)
    : programme_(std::move(programme)), maison_(std::move(maison)) {}

bool DemarrageAuto::actif() const {
    // An entry that cannot be read counts as off.
    auto texte = lire_fichier(chemin(maison_));
    return texte && lu_actif(*texte);
}

bool DemarrageAuto::regler(bool on) {
    const std::string c = chemin(maison_);
    if (!on) {
        supprimer(c);
        // Success is judged by the file being gone, so switching off an entry that never existed
        // also returns true.
        return !existe(c);
    }
    try {
        std::error_code ec;
        // A folder error left in ec is not checked: the write below decides the result. Only an
        // exception ends the call here.
        std::filesystem::create_directories(chemin_systeme(c).parent_path(), ec);
    } catch (...) {
        return false;
    }
    return ecrire_atomique(c, contenu(programme_));
}

} // namespace veltora
