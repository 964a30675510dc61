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

} // namespace veltora
