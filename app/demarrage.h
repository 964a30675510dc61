// What start-up leaves for after the window is on screen: the first picture must not wait for
// files that can take seconds to read.
#pragma once

#include <functional>

class QWidget;

namespace veltora {

// Runs `action` once, from the event loop, right after the first time `fenetre` is exposed and
// drawn. Nothing happens when the window goes away first.
void apres_premiere_image(QWidget* fenetre, std::function<void()> action);

} // namespace veltora
