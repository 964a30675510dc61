// A top-level window whose unpainted areas let the desktop show through, where the platform can.
#pragma once

#include <QColor>

class QWidget;

namespace veltora {

// The opaque fallback: the dark theme's card colour.
inline constexpr const char* FOND_OPAQUE = "#171c2c";

// Whether top-level windows can be see-through here: always on macOS and Windows; on Linux under
// Wayland, or under X11 while a compositing manager runs.
bool translucidite_possible();

// Makes `fenetre` see-through when it can be and returns Qt::transparent; otherwise gives it the
// opaque FOND_OPAQUE background and returns that colour. Its drawn surfaces take the returned
// colour as their background. Call before the window is first shown.
QColor fond_transparent(QWidget* fenetre);

// Sends the window system what it was asked so far. An X11 client buffers its requests until the
// next drawing: a property such as the opacity, set while nothing repaints, would wait for it.
void envoyer_au_serveur();

} // namespace veltora
