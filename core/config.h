// The settings record: 42 keys in a fixed order, read once, written whole at every change.
#pragma once

#include "core/fichiers.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veltora {

// The settings with their defaults, in file order.
const Json& DEFAULTS();

// File names in the home folder.
inline constexpr const char* CONFIG_NOM = ".veltora.json";
inline constexpr const char* HISTO_NOM = ".veltora_historique.json";
std::string CONFIG_PATH();
std::string HISTO_PATH();

// Older names of each current file, newest first, as full paths.
std::map<std::string, std::vector<std::string>> ANCIENS_CHEMINS();

// The file to read for `path`: itself if it exists, else the first older name that does.
std::string chemin_a_lire(const std::string& path);

// Python-like whole-number value of a JSON value (numbers truncate toward zero, booleans are 0/1,
// texts holding an integer are read); nothing when there is none.
std::optional<long long> valeur_entiere(const Json& v);

// Readers that never fail: the value under `cle` when it has the right type, else `defaut`.
double cfg_nombre(const Json& cfg, const char* cle, double defaut = 0.0);
long long cfg_entier(const Json& cfg, const char* cle, long long defaut = 0);
bool cfg_bool(const Json& cfg, const char* cle, bool defaut = false);
std::string cfg_texte(const Json& cfg, const char* cle, const std::string& defaut = {});

// Merges a parsed file over the defaults and runs the two migrations. `fichier` may be anything.
Json config_depuis(const Json& fichier);

class ConfigStore {
public:
    // Reads the settings; never fails. `maintenant` only names a kept unreadable file.
    Json load_config();
    // Writes the whole record to CONFIG_PATH; never fails. False when the write did not happen.
    bool save_config(const Json& cfg, double maintenant);

private:
    bool garder_avant_ecriture_ = false;
};

} // namespace veltora
