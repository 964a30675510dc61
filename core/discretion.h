// How a phase change behaves while the user is busy in front of another program (a call, or a
// full-screen window): nothing may pop over a meeting or a shared screen, and a break it pushes
// back is owed, not lost.
#pragma once

#include <optional>

namespace veltora {

// What is in front, as the system reports it.
struct Devant {
    bool appel = false;       // a call application
    bool plein_ecran = false; // a full-screen window of another program
    bool operator==(const Devant&) const = default;
};

// What the alert of one phase change may do.
enum class Issue {
    normale,  // every channel
    muette,   // every channel but speech: a call is in front and only speech is to be dropped
    discrete, // the change happens, but no sound, speech, glow, raise or focus
    reportee, // the break waits: the work phase goes on
};

struct SituationFin {
    bool discret = true;       // the setting for calls and full screen
    bool silence_appel = true; // the older setting: no speech during a call
    Devant devant;
    bool bureau = false;     // the office plan cannot move
    bool pause_suit = false; // a work phase ends and a break would begin
    bool rattrapage = false; // the machine slept: the user has only just come back
    // How long the break has been owed already, when it is.
    std::optional<double> due_depuis;
};

Issue issue_fin(const SituationFin& s);

// The break owed after a call: since when, across the repeated postponements.
class DettePause {
  public:
    static constexpr double REPIT = 300.0;      // work added each time the break waits
    static constexpr double DETTE_MAX = 3600.0; // beyond this the break comes whatever is in front

    // At a phase end found by a tick; `due` tells whether the engine still owes the break (the
    // user may have reset or started it meanwhile).
    Issue fin_de_phase(SituationFin s, bool due, double maintenant);
    // What is in front changed: true when the owed break is to start now.
    static bool liberer(bool discret, const Devant& d, bool due) {
        return due && !(discret && (d.appel || d.plein_ecran));
    }

  private:
    std::optional<double> depuis_;
};

} // namespace veltora
