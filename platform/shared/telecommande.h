// The running copy's side of control from outside: the commands a second launch leaves in the
// signal file or calls on the session bus, and the state it publishes for scripts and status
// bars (on the bus, and in a small file for systems without one).
#pragma once

#include "core/commandes.h"
#include "core/seams.h"
#include "platform/shared/bus_veltora.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veltora {

inline constexpr const char* ETAT_NOM = ".veltora.etat";

class Telecommande {
  public:
    struct Actions {
        std::function<void()> afficher, basculer, passer, reinitialiser;
    };
    // `etat` reads the engine's state as it is now.
    Telecommande(const std::string& maison, Actions actions, Timers& timers,
                 std::function<EtatExterieur()> etat);
    // The state file goes with the program.
    ~Telecommande();
    Telecommande(const Telecommande&) = delete;
    Telecommande& operator=(const Telecommande&) = delete;

    // Runs what the signal file asks, if there is one; an empty file shows the window.
    void relever();
    void executer(Commande c);
    // Something on the timer's face changed. When the state changed with it (a start, a pause,
    // a phase change, a reset; not the seconds passing while a phase runs), it is published
    // once the engine's operation is over, as it then stands.
    void changement();

  private:
    bool nouveau(const EtatExterieur& e) const;
    void publier();

    std::string signal_;
    std::string etat_;
    Actions actions_;
    Timers& timers_;
    std::function<EtatExterieur()> etat_courant_;
    Timers::Id attente_ = 0;
    std::unique_ptr<BusVeltora> bus_;
    std::optional<EtatExterieur> publie_;
};

// The command line: the exit status when the arguments ask for a command (the program then
// ends), nothing for a plain launch.
std::optional<int> executer_ligne_commande(int argc, char** argv);

} // namespace veltora
