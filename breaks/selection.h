// Which exercise and which tip a break shows: steered by the check-in answer, the programme day
// and the category setting, weighted by the feedback in the journal, never blind to any exercise.
#pragma once

#include "breaks/catalogue.h"
#include "core/fichiers.h"
#include "core/historique.h"
#include "core/seams.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace veltora {

// Check-in answers in display order: key, tile label, tile icon, tip signal the zone asks for.
struct Etat {
    std::string cle;
    std::string libelle;
    std::string icone;
    std::optional<std::string> signal;
};
const std::vector<Etat>& ETATS();
// The tip signal of a zone; none for the zones that ask for none and for unknown keys.
std::optional<std::string> zone_vers_signal(const std::string& zone);

// Breaks planned shorter than this get no check-in question.
inline constexpr double ETAT_DUREE_MINI = 120.0;

// The built-in water reminders, as tips with the signal "eau".
const std::vector<Conseil>& RAPPELS_EAU();

// Draw weight of a break from its feedback score: never below 1.
inline int poids_pause(int score) {
    return std::max(1, 3 + score);
}

class Selecteur {
  public:
    // Reads the lists, the journal and the settings as they are at each call.
    Selecteur(const Catalogue& catalogue, const Historique& historique, const Json& cfg,
              const Clock& clock, Random& hasard);

    // Candidates for a check-in zone, in file order: those that list it, else the whole catalogue.
    std::vector<const Pause*> pauses_pour_zone(const std::string& zone) const;

    // A journal entry dated today carries this break id.
    bool pause_vue_aujourdhui(const std::string& id) const;

    // The main break of today's programme day, or none.
    const Pause* pause_du_jour() const;

    // The break to show; none only with an empty catalogue. `etat` is the check-in answer,
    // `courante` the break on screen, kept out of the draw when another one is possible.
    const Pause* choisir_pause(const std::optional<std::string>& etat, const Pause* courante);

    // The tip under `pause`, a water reminder about one time in three when they are asked for.
    std::optional<Conseil> choisir_conseil(const Pause& pause,
                                           const std::optional<std::string>& etat);

    // One candidate with a probability proportional to its weight.
    const Pause* tirage_pondere(const std::vector<const Pause*>& candidats);

  private:
    std::size_t uniforme(std::size_t n);

    const Catalogue& catalogue_;
    const Historique& historique_;
    const Json& cfg_;
    const Clock& clock_;
    Random& hasard_;
};

} // namespace veltora
