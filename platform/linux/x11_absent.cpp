// Built without the X11 libraries: the X server is never asked.
#include "platform/linux/x11.h"
#include "platform/shared/devant.h"

namespace veltora {

bool session_x11() {
    return false;
}
bool extension_inactivite_x11() {
    return false;
}
std::optional<long long> inactivite_x11() {
    return std::nullopt;
}
std::optional<FenetreActive> fenetre_active_x11() {
    return std::nullopt;
}
std::unique_ptr<GuetDevant> guet_devant_x11() {
    return nullptr;
}

} // namespace veltora
