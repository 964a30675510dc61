// The running copy on the session bus, for scripts and status bars: the name fr.orniva.Veltora,
// the object /fr/orniva/Veltora, the interface fr.orniva.Veltora1 (methods Basculer, Passer,
// Reinitialiser, Afficher; properties Phase, EnPause, Restant, Fin, Session, Termine). Where the
// system has no session bus, nothing is published and the client finds nobody.
#pragma once

#include "core/commandes.h"

#include <functional>
#include <memory>
#include <optional>

namespace veltora {

inline constexpr const char* BUS_NOM = "fr.orniva.Veltora";
inline constexpr const char* BUS_CHEMIN = "/fr/orniva/Veltora";
inline constexpr const char* BUS_INTERFACE = "fr.orniva.Veltora1";

class BusVeltora {
  public:
    // `commande` runs for each method called. The name is asked for without waiting.
    explicit BusVeltora(std::function<void(Commande)> commande);
    ~BusVeltora();
    BusVeltora(const BusVeltora&) = delete;
    BusVeltora& operator=(const BusVeltora&) = delete;

    // New values; PropertiesChanged carries those that differ from the last ones.
    void publier(const EtatExterieur& e);

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The command line's side. Each call waits a second at most.
namespace client_bus {
// True once the running copy answered the method.
bool envoyer(Commande c);
// The running copy's state, when one answers.
std::optional<EtatExterieur> etat();
// The lock of last resort, for a copy that could make no lock file anywhere: takes the name on
// the session bus. False when another copy holds it; true when the name is ours or there is no
// bus to ask (the copy then runs alone).
bool reserver_nom();
} // namespace client_bus

} // namespace veltora
