#include "platform/shared/transparence.h"

#include <QGuiApplication>

namespace veltora {

// Built without the X11 headers: only Wayland, which always composites, is known to be safe.
bool translucidite_possible() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void envoyer_au_serveur() {}

} // namespace veltora
