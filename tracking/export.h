// The journal written out for someone else: a CSV table a spreadsheet opens as it is, or JSON
// that keeps every field.
#pragma once

#include "core/fichiers.h"
#include "core/historique.h"

#include <array>
#include <optional>
#include <string>

namespace veltora {

// CSV columns, in order. "etat" has none; only the JSON form carries it.
inline constexpr std::array<const char*, 14> COLONNES_JOURNAL = {
    "date",     "debut",  "fin",  "type",      "duree_prevue", "duree_reelle", "absent_s",
    "terminee", "sautee", "mode", "intention", "pause_id",     "pause_faite",  "ressenti"};

// UTF-8 with a byte-order mark, ";" between values, "oui"/"non", line feeds only.
std::string journal_csv(const Historique& historique);
// Two-space indentation, non-ASCII as itself, no trailing newline.
std::string journal_json(const Historique& historique);

// Writes JSON when the extension, in lower case, is ".json", CSV otherwise. The path written,
// or nothing on failure; a failed export leaves no cut file under `chemin`.
std::optional<std::string> exporter_journal(const Historique& historique,
                                            const std::string& chemin);

} // namespace veltora
