// Multi-day programmes: which one runs, which day it is in calendar days from its start date,
// starting and stopping it, and the texts of its card.
#pragma once

#include "breaks/catalogue.h"
#include "core/fichiers.h"

#include <optional>
#include <string>
#include <vector>

namespace veltora {

// The programme named by the `programme_id` setting, or none (also when the setting is empty).
const Programme* programme_actif(const Json& cfg, const std::vector<Programme>& programmes);

struct JourCourant {
    const Programme* programme = nullptr;
    const JourProgramme* jour = nullptr; // none: not begun, over, or no programme
};

// Today's day of the running programme, counted in local calendar days from `programme_debut`.
// An unreadable start date counts as no programme.
JourCourant jour_programme(const Json& cfg, const std::vector<Programme>& programmes,
                           double maintenant);

// The break named by today's `pause_principale`, or none.
const Pause* pause_du_jour(const Json& cfg, const Catalogue& catalogue, double maintenant);

// Stops the programme while one of its days runs; otherwise starts the first one today.
// False when there is no programme (nothing changed); the caller saves the settings.
bool basculer_programme(Json& cfg, const std::vector<Programme>& programmes, double maintenant);

struct CarteProgramme {
    std::string detail;
    std::string exercice;
    std::string bouton;
};

// The programme card's texts; none when there is no programme to offer.
std::optional<CarteProgramme>
carte_programme(const Json& cfg, const std::vector<Programme>& programmes, double maintenant);

} // namespace veltora
