// Rhythms: named sets of the four free-mode durations, the provided ones and the user's
// favourites, and the bounded minute steps of the duration rails.
#pragma once

#include "core/config.h"

#include <array>
#include <optional>
#include <string>

namespace veltora {

// The provided rhythms, in order: nom, work, short, long, cycles.
const Json& PRESETS();

// Provided rhythms (fourni true), then the saved ones that are records (fourni false).
Json tous_les_rythmes(const Json& cfg);
// Index in that list of the first rhythm whose four values equal the settings'.
std::optional<std::size_t> rythme_courant(const Json& cfg);

// Each returns true when it changed the settings (the change is then told and saved).
bool appliquer_rythme(Reglages& r, std::size_t index);
bool enregistrer_favori(Reglages& r);
bool oublier_favori(Reglages& r, std::size_t index_favori);
// An empty or unchanged (trimmed) name changes nothing.
bool renommer_favori(Reglages& r, std::size_t index_favori, const std::string& texte);

// Bounds of a rail, in minutes (or repetitions for the cycles).
struct Bornes {
    // The setting the rail shows (a duration in seconds, or the cycle count).
    const char* cle;
    const char* libelle;
    int bas, haut;
};
// The settings' duration card.
inline constexpr std::array<Bornes, 4> BORNES_DUREE{{{CLE_WORK.nom, "Travail", 1, 180},
                                                     {CLE_SHORT.nom, "Pause", 1, 60},
                                                     {CLE_LONG.nom, "Pause longue", 1, 90},
                                                     {CLE_CYCLES.nom, "Cycles", 1, 12}}};
// The quick-adjust rail of the home view.
inline constexpr std::array<Bornes, 3> BORNES_RAPIDE{{{CLE_WORK.nom, "Travail", 1, 240},
                                                      {CLE_SHORT.nom, "Pause", 1, 60},
                                                      {CLE_LONG.nom, "P. longue", 1, 120}}};

// Seconds as whole minutes, halves to even (60 s when not a number).
long long minutes_arrondies(const Json& secondes);
// What a rail shows: "%d fois" for the cycles (4 when absent), else "%d min", at least 1.
std::string valeur_rail(const Json& cfg, const std::string& cle);
// One step on a rail: the stored value (minutes, or the count) plus `pas`, clamped. Stores it
// (minutes as seconds); false for a key without bounds.
bool pas_sur_rail(Reglages& r, const std::string& cle, int pas, int bas, int haut);
template <std::size_t N>
const Bornes* bornes_de(const std::array<Bornes, N>& table, const std::string& cle) {
    for (const Bornes& b : table)
        if (cle == b.cle) return &b;
    return nullptr;
}

// The phase the quick rail adjusts: the current one when it is work or a break, else work.
std::string cible_rapide(const std::string& phase);

} // namespace veltora
