#include "platform/linux/raccourci_linux.h"

namespace veltora {

std::unique_ptr<RaccourciSysteme> creer_raccourci_global(std::function<bool()> arme,
                                                         std::function<void()> action) {
    if (auto x = raccourci_x11(arme, action)) return x;
    return raccourci_portail(std::move(arme), std::move(action));
}

} // namespace veltora
