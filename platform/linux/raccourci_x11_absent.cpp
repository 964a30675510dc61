#include "platform/linux/raccourci_linux.h"

namespace veltora {

// Built without the X11 libraries.
std::unique_ptr<RaccourciSysteme> raccourci_x11(std::function<bool()>, std::function<void()>) {
    return nullptr;
}

} // namespace veltora
