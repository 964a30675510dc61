// Termination requests from outside (SIGTERM, SIGINT, SIGHUP; console close on Windows) are
// brought onto the event loop and handed to `quitter`, so they end like a normal quit.
#pragma once

#include <functional>

class QObject;

namespace veltora {

void router_arret(QObject* parent, std::function<void()> quitter);

} // namespace veltora
