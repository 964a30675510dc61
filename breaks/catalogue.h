// The three content lists: exercises, ergonomic tips and multi-day programmes, read from their
// JSON records with a default for every missing or wrongly typed key.
#pragma once

#include "core/fichiers.h"

#include <optional>
#include <string>
#include <vector>

namespace veltora {

struct Pause {
    std::optional<std::string> id; // none: matches nothing
    std::string title;
    std::optional<std::string> category; // none: no category
    std::vector<std::string> zones;
    std::vector<std::string> contexts;
    std::vector<std::string> steps;
    double duration = 60; // seconds
    std::string quote;
    std::string securite;
    std::string autrement;
    std::string source;
};

struct Conseil {
    std::string title;
    std::string texte;
    std::string geste;
    std::optional<std::string> signal; // none: no signal
};

struct JourProgramme {
    long long day = 1; // shown to the user; the position decides the day
    std::string theme;
    std::string phrase;
    std::string mini_exercice;
    std::optional<std::string> pause_principale;
};

struct Programme {
    std::optional<std::string> id;
    std::string title;
    std::vector<JourProgramme> days;
};

struct Catalogue {
    std::vector<Pause> pauses;
    std::vector<Conseil> conseils;
    std::vector<Programme> programmes;
};

inline constexpr const char* FICHIER_PAUSES = "pauses_orniva.json";
inline constexpr const char* FICHIER_CONSEILS = "conseils_ergonomie.json";
inline constexpr const char* FICHIER_PROGRAMMES = "programmes_orniva.json";

// Records from a content array. Elements that are not objects are skipped.
std::vector<Pause> lire_pauses(const Json& liste);
std::vector<Conseil> lire_conseils(const Json& liste);
std::vector<Programme> lire_programmes(const Json& liste);

// The three files of the resource folder, in the order the program loads them.
Catalogue charger_catalogue(const std::string& ressources);

// The first break of the list with that id, or none.
const Pause* pause_par_id(const std::vector<Pause>& pauses, const std::string& id);

} // namespace veltora
