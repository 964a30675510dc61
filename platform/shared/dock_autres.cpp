#include "platform/shared/dock.h"

namespace veltora {

// No Dock here: the window comes back through the signal file and the menu-bar item.
void brancher_dock(std::function<void()>) {}

} // namespace veltora
