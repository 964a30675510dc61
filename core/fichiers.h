// Files the program owns: reading them whole, replacing them without ever leaving a cut file,
// keeping a copy of one that no longer parses, and the one-line JSON form they are written in.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace veltora {

using Json = nlohmann::ordered_json;

// Paths travel through the program as UTF-8 text (what Qt hands over, what the settings keep);
// the system sees them only through these two. On Windows a narrow path would be read in the
// ANSI code page, and a profile folder named "Paweł" or "王芳" would name no folder at all.
// `chemin_systeme` throws on text that is not UTF-8 (Windows only).
std::filesystem::path chemin_systeme(std::string_view texte);
std::string texte_chemin(const std::filesystem::path& chemin);

// The user's home folder ($HOME, or the profile folder on Windows); "." when unknown.
std::string dossier_maison();
// A file directly inside the home folder.
std::string chemin_maison(const std::string& nom);
// `nom` inside `dossier`, with the system's separator.
std::string chemin_dans(const std::string& dossier, const std::string& nom);

bool existe(const std::string& chemin);

// Whole content of a regular file, or nothing when it cannot be read. Anything else (a FIFO, a
// device, a folder) counts as unreadable and is never waited on.
std::optional<std::string> lire_fichier(const std::string& chemin);

// The same file handed to `morceau` piece by piece through a small buffer, for files that need
// not be held whole; `morceau` returns false to stop early. False when the file cannot be read
// or was stopped.
bool lire_par_morceaux(const std::string& chemin,
                       const std::function<bool(std::string_view)>& morceau);

// The file a path finally names, its symbolic links followed (a dangling last link gives the
// path it points to); `chemin` itself when the links loop.
std::string cible_finale(const std::string& chemin);

// Replaces the file `chemin` names (through its links) with `contenu`: written to a temporary
// file beside it, flushed to disk, then renamed over. A failure leaves the old file as it was.
// A new file is private to the user (0600); a replaced one keeps its mode, still readable and
// writable by its owner. On Windows, a file another program holds open is tried again for about
// a second before the save gives up. True on success.
bool ecrire_atomique(const std::string& chemin, const std::string& contenu);
// The same, the content handed over in pieces: `produire` passes each piece to the function it
// is given (false when that write failed) and returns false to give up. A long file is then
// written without ever being whole in memory.
using EcrireMorceau = std::function<bool(std::string_view morceau)>;
bool ecrire_atomique(const std::string& chemin,
                     const std::function<bool(const EcrireMorceau&)>& produire);

// Removes the temporary files a killed writer left beside `chemin` (and beside the file it
// links to). Only to be called while no other instance can be writing.
void nettoyer_temporaires(const std::string& chemin);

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
// One text in that form, quoted and escaped, appended to `sortie`.
void json_texte(std::string& sortie, std::string_view texte, bool ascii);

// Before the first save over a file that exists but could not be read or parsed, keep it beside
// itself as "<chemin>.illisible-YYYYMMDD-HHMMSS" (local time of `maintenant`): copied when it can
// be read, else moved. Silent; true when `chemin` may now be written over (kept, or gone), false
// when it could be neither copied nor moved.
bool garder_illisible(const std::string& chemin, double maintenant);

} // namespace veltora
