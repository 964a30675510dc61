// A click on the Dock icon while the window is hidden brings it back (macOS); nothing elsewhere.
#pragma once

#include <functional>

namespace veltora {

// Routes the system's reopen request to `show_main`. Failures are ignored.
void brancher_dock(std::function<void()> show_main);

} // namespace veltora
