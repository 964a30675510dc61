// The settings record: 43 keys in a fixed order, read once, written whole at every change.
#pragma once

#include "core/fichiers.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltora {

// The settings with their defaults, in file order.
const Json& DEFAULTS();

// File names in the home folder.
inline constexpr const char* CONFIG_NOM = ".veltora.json";
inline constexpr const char* HISTO_NOM = ".veltora_historique.json";
// The settings and journal files in a home folder (the user's own when none is given).
std::string CONFIG_PATH(const std::string& maison = dossier_maison());
std::string HISTO_PATH(const std::string& maison = dossier_maison());

// Older names of each current file, newest first, as full paths.
std::map<std::string, std::vector<std::string>>
ANCIENS_CHEMINS(const std::string& maison = dossier_maison());

// The file to read for `path`: itself if it exists, else the first older name that does.
std::string chemin_a_lire(const std::string& path);

// One setting: its key in the record and the type the program reads it as. Durations are
// seconds, read as numbers; counts are whole numbers, truncated as `valeur_entiere` does.
template <class T> struct Cle { const char* nom; };

// Every setting, in file order; DEFAULTS holds the default of each.
inline constexpr Cle<bool> CLE_EN_SECONDES{"en_secondes"};
inline constexpr Cle<double> CLE_WORK{"work"};
inline constexpr Cle<double> CLE_SHORT{"short"};
inline constexpr Cle<double> CLE_LONG{"long"};
inline constexpr Cle<long long> CLE_CYCLES{"cycles"};
inline constexpr Cle<long long> CLE_LONG_EVERY{"long_every"};
inline constexpr Cle<bool> CLE_DARK{"dark"};
inline constexpr Cle<bool> CLE_VOICE{"voice"};
inline constexpr Cle<bool> CLE_AWAKE{"awake"};
inline constexpr Cle<bool> CLE_OVERLAY{"overlay"};
inline constexpr Cle<std::string> CLE_OVERLAY_POS{"overlay_pos"};
inline constexpr Cle<bool> CLE_GLOW{"glow"};
inline constexpr Cle<double> CLE_GLOW_DUREE{"glow_duree"};
inline constexpr Cle<bool> CLE_MENUBAR{"menubar"};
inline constexpr Cle<bool> CLE_DISCRET_BARRE{"discret_barre"};
inline constexpr Cle<bool> CLE_BUREAU{"bureau"};
inline constexpr Cle<std::string> CLE_BUREAU_DEBUT{"bureau_debut"};
inline constexpr Cle<std::string> CLE_BUREAU_FIN{"bureau_fin"};
inline constexpr Cle<long long> CLE_BUREAU_SESSIONS{"bureau_sessions"};
inline constexpr Cle<long long> CLE_BUREAU_PAUSE_DUREE{"bureau_pause_duree"};
inline constexpr Cle<std::string> CLE_BUREAU_DEJ_DEBUT{"bureau_dej_debut"};
inline constexpr Cle<long long> CLE_BUREAU_DEJ_DUREE{"bureau_dej_duree"};
inline constexpr Cle<std::string> CLE_PAUSE_CATEGORIE{"pause_categorie"};
inline constexpr Cle<bool> CLE_STRICT{"strict"};
inline constexpr Cle<bool> CLE_DEMANDER_ETAT{"demander_etat"};
inline constexpr Cle<bool> CLE_HYDRATATION{"hydratation"};
inline constexpr Cle<bool> CLE_FENETRE_EPUREE{"fenetre_epuree"};
inline constexpr Cle<std::string> CLE_OVERLAY_FORME{"overlay_forme"};
inline constexpr Cle<long long> CLE_OVERLAY_TAILLE{"overlay_taille"};
inline constexpr Cle<long long> CLE_OVERLAY_ALPHA{"overlay_alpha"};
inline constexpr Cle<std::string> CLE_OVERLAY_COULEUR{"overlay_couleur"};
inline constexpr Cle<Json> CLE_COULEURS_PHASES{"couleurs_phases"}; // an object
inline constexpr Cle<std::string> CLE_OVERLAY_POLICE{"overlay_police"};
inline constexpr Cle<Json> CLE_FAVORIS{"favoris"}; // an array
inline constexpr std::size_t MAX_FAVORIS = 12;
inline constexpr Cle<std::string> CLE_VOIX{"voix"};
inline constexpr Cle<bool> CLE_ABSENCES{"absences"};
inline constexpr Cle<bool> CLE_SILENCE_APPEL{"silence_appel"};
inline constexpr Cle<bool> CLE_DISCRET_APPELS{"discret_appels"};
inline constexpr Cle<std::string> CLE_BILAN_DIT{"bilan_dit"};
inline constexpr Cle<bool> CLE_ACCUEIL_VU{"accueil_vu"};
inline constexpr Cle<bool> CLE_RACCOURCI_GLOBAL{"raccourci_global"};
inline constexpr Cle<std::string> CLE_PROGRAMME_ID{"programme_id"};
inline constexpr Cle<std::string> CLE_PROGRAMME_DEBUT{"programme_debut"};

// Readers that never fail: the stored value when it has the setting's type, else its default
// from DEFAULTS. A number that is not finite counts as the wrong type.
bool lire(const Json& cfg, Cle<bool> cle);
double lire(const Json& cfg, Cle<double> cle);
long long lire(const Json& cfg, Cle<long long> cle);
std::string lire(const Json& cfg, Cle<std::string> cle);
Json lire(const Json& cfg, Cle<Json> cle); // an object or an array, as the default is

template <class T> void ecrire(Json& cfg, Cle<T> cle, const T& valeur) {
    cfg[cle.nom] = valeur;
}

// The settings record of the running program. Every change made through it is told to the
// listeners, which save the file and let the views refresh from the new values.
class Reglages {
  public:
    using Ecouteur = std::function<void(const std::string& cle)>;

    Reglages() : cfg_(DEFAULTS()) {}
    explicit Reglages(Json cfg) : cfg_(std::move(cfg)) {}

    template <class T> T get(Cle<T> cle) const { return lire(cfg_, cle); }
    // Stores the value and tells the listeners, even when it is the same (the file is then
    // written again, as after any setting the user touched).
    template <class T> void set(Cle<T> cle, const T& valeur) {
        ecrire(cfg_, cle, valeur);
        annoncer(cle.nom);
    }
    // Stores the value in memory only, telling no one: it reaches the file with the next save.
    // For values the program corrects by itself (a place the timer was dragged to, a service
    // that could not start), which no view shows.
    template <class T> void poser(Cle<T> cle, const T& valeur) { ecrire(cfg_, cle, valeur); }
    // The whole record, for the units that read it as JSON and for the file.
    const Json& json() const { return cfg_; }
    // Replaces the whole record silently: the file's settings at start-up, before anyone listens.
    void remplacer(Json cfg) { cfg_ = std::move(cfg); }

    // Every change. Returns a number that `oublier` takes to stop listening.
    std::size_t ecouter(Ecouteur ecouteur);
    // The changes of one setting, with its new value.
    template <class T> std::size_t ecouter(Cle<T> cle, std::function<void(const T&)> f) {
        return ecouter([this, cle, f = std::move(f)](const std::string& nom) {
            if (nom == cle.nom) f(get(cle));
        });
    }
    void oublier(std::size_t id);

  private:
    void annoncer(const std::string& cle);

    Json cfg_;
    std::map<std::size_t, Ecouteur> ecouteurs_;
    std::size_t suivant_ = 1;
};

// The whole-number value of a JSON value: numbers truncate toward zero, booleans are 0/1, texts
// holding an integer (sign, digits, underscores, spaces around) are read; nothing otherwise.
std::optional<long long> valeur_entiere(const Json& v);

// Readers by key name that never fail: the value under `cle` when it has the right type, else
// `defaut`. Prefer the typed readers above; these serve loops over every key.
double cfg_nombre(const Json& cfg, const char* cle, double defaut = 0.0);
long long cfg_entier(const Json& cfg, const char* cle, long long defaut = 0);
bool cfg_bool(const Json& cfg, const char* cle, bool defaut = false);
std::string cfg_texte(const Json& cfg, const char* cle, const std::string& defaut = {});

// Merges a parsed file over the defaults and runs the two migrations. `fichier` may be anything.
Json config_depuis(const Json& fichier);
// The same from a file's text, the keys the record does not know skipped as they are read.
// Nothing when the text is not a JSON object.
std::optional<Json> config_depuis_texte(std::string_view texte);
// Whether a key belongs to the settings record (or to an older form of it). The others are
// dropped as the file is read: a file of millions of them opens as fast as the record itself,
// and none of them is held in memory.
bool cle_connue(std::string_view cle);

class ConfigStore {
  public:
    explicit ConfigStore(std::string maison = dossier_maison()) : maison_(std::move(maison)) {}

    // Reads the settings; never fails. `maintenant` only names a kept unreadable file.
    Json load_config();
    // Writes the whole record to CONFIG_PATH; never fails. False when the write did not happen.
    bool save_config(const Json& cfg, double maintenant);

  private:
    std::string maison_;
    bool garder_avant_ecriture_ = false;
};

} // namespace veltora
