// Systems without a session bus: the command line goes through the signal file alone.
#include "platform/shared/bus_veltora.h"

namespace veltora {

struct BusVeltora::Impl {};

BusVeltora::BusVeltora(std::function<void(Commande)>) {}
BusVeltora::~BusVeltora() = default;
void BusVeltora::publier(const EtatExterieur&) {}

namespace client_bus {
bool envoyer(Commande) {
    return false;
}
std::optional<EtatExterieur> etat() {
    return std::nullopt;
}
bool reserver_nom() {
    return true;
}
} // namespace client_bus

} // namespace veltora
