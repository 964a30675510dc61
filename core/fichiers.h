// Files the program owns: reading them whole, replacing them without ever leaving a cut file,
// keeping a copy of one that no longer parses, and the one-line JSON form they are written in.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace veltora {

using Json = nlohmann::ordered_json;

// The user's home folder ($HOME, or %USERPROFILE% on Windows); "." when unknown.
std::string dossier_maison();
// A file directly inside the home folder.
std::string chemin_maison(const std::string& nom);

bool existe(const std::string& chemin);

// Whole content of a file, or nothing when it cannot be read.
std::optional<std::string> lire_fichier(const std::string& chemin);

// Replaces `chemin` with `contenu`: written to a temporary file in the same folder, flushed to
// disk, then renamed over. A failure leaves the old file as it was. True on success.
bool ecrire_atomique(const std::string& chemin, const std::string& contenu);

// Parses `texte` as JSON; nothing on any error, including invalid UTF-8 and absurd nesting.
std::optional<Json> lire_json(const std::string& texte);

// Appends the code point `cp` (at most U+10FFFF) to `sortie` as UTF-8.
void ajouter_utf8(std::string& sortie, unsigned cp);

// One line of JSON with ", " and ": " separators, keys in record order, no trailing newline.
// With `ascii`, every character outside ASCII becomes \uXXXX (a surrogate pair beyond the basic
// plane); otherwise it is written as UTF-8. Invalid UTF-8 in a string becomes U+FFFD.
std::string json_une_ligne(const Json& valeur, bool ascii);
// The same, appended to `sortie` (whose room a caller may keep from one write to the next).
void json_une_ligne(std::string& sortie, const Json& valeur, bool ascii);

// Before the first save over a file that exists but did not parse, keep it beside itself as
// "<chemin>.illisible-YYYYMMDD-HHMMSS" (local time of `maintenant`). Silent; true when kept.
bool garder_illisible(const std::string& chemin, double maintenant);

} // namespace veltora
