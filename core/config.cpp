/*
 * Turns a settings file into one complete Json record and writes that record back. Loading picks
 * the current file or an older name, streams it through a filter that keeps known keys, then lays
 * the parsed object over DEFAULTS and migrates older forms. The typed readers fall back on the
 * same defaults when a stored value has the wrong type. A failed load leaves a flag in the store
 * that makes the next save set the damaged file aside, so load_config has to run before
 * save_config on the same ConfigStore.
 */
#include "core/config.h"

#include "core/lecture_json.h"
#include "core/tamis_json.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace veltora {

// Built once, at the first call, and shared by reference afterwards. The JSON type of each value
// matters as much as the value: config_depuis keeps a stored setting only when its type matches
// the default's, so changing a type here drops what users have saved under that key.
const Json& DEFAULTS() {
    static const Json d = [] {
        Json j = Json::object();
        j["en_secondes"] = true;
        j["work"] = 1500;
        j["short"] = 300;
        j["long"] = 900;
        j["cycles"] = 4;
        j["long_every"] = 4;
        j["dark"] = false;
        j["voice"] = true;
        j["awake"] = true;
        j["overlay"] = true;
        j["overlay_pos"] = "";
        j["glow"] = true;
        j["glow_duree"] = 40;
        j["menubar"] = true;
        j["discret_barre"] = false;
        j["bureau"] = false;
        j["bureau_debut"] = "09:00";
        j["bureau_fin"] = "17:30";
        j["bureau_sessions"] = 6;
        j["bureau_pause_duree"] = 900;
        j["bureau_dej_debut"] = "13:00";
        j["bureau_dej_duree"] = 2700;
        j["pause_categorie"] = "auto";
        j["strict"] = false;
        j["demander_etat"] = true;
        j["hydratation"] = false;
        j["fenetre_epuree"] = true;
        j["overlay_forme"] = "chiffres";
        j["overlay_taille"] = 100;
        j["overlay_alpha"] = 72;
        j["overlay_couleur"] = "phase";
        j["couleurs_phases"] = Json::object();
        j["overlay_police"] = "rounded";
        j["favoris"] = Json::array();
        j["voix"] = "";
        j["absences"] = true;
        j["silence_appel"] = true;
        j["discret_appels"] = true;
        j["bilan_dit"] = "";
        j["accueil_vu"] = false;
        j["raccourci_global"] = true;
        j["programme_id"] = "";
        j["programme_debut"] = "";
        return j;
    }();
    return d;
}

namespace {
// The older office setting, read once to migrate it.
constexpr const char* CLE_ANCIENNE_SESSIONS = "bureau_pauses";
} // namespace

std::string CONFIG_PATH(const std::string& maison) {
    return chemin_dans(maison, CONFIG_NOM);
}
std::string HISTO_PATH(const std::string& maison) {
    return chemin_dans(maison, HISTO_NOM);
}

std::map<std::string, std::vector<std::string>> ANCIENS_CHEMINS(const std::string& maison) {
    return {
        {CONFIG_PATH(maison),
         {chemin_dans(maison, ".talvenne.json"), chemin_dans(maison, ".cadenzo_timer.json")}},
        {HISTO_PATH(maison),
         {chemin_dans(maison, ".talvenne_historique.json"),
          chemin_dans(maison, ".cadenzo_historique.json")}},
    };
}

// The older names are looked up by the full path, so `path` must be spelled as CONFIG_PATH or
// HISTO_PATH spells it; another spelling finds no older name and comes back unchanged. The result
// may name a file that does not exist, which the caller has to check. Nothing is moved: settings
// found under an older name reach the current one at the next save.
std::string chemin_a_lire(const std::string& path) {
    try {
        if (existe(path)) return path;
        auto anciens = ANCIENS_CHEMINS(texte_chemin(chemin_systeme(path).parent_path()));
        auto it = anciens.find(path);
        if (it == anciens.end()) return path;
        for (const auto& ancien : it->second)
            if (existe(ancien)) return ancien;
    } catch (...) {
    }
    return path;
}

std::optional<long long> valeur_entiere(const Json& v) {
    // Just under 2^53, so each whole number within it is exact as a double and the comparisons
    // below cannot be blurred by rounding.
    constexpr double LIMITE = 9.0e15;
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(LIMITE)) return std::nullopt;
            return static_cast<long long>(u);
        }
        long long n = v.get<long long>();
        if (n > LIMITE || n < -LIMITE) return std::nullopt;
        return n;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Must come before the cast: converting a NaN or an out-of-range double to an integer is
        // undefined. Within the limit, -2.7 gives -2.
        if (!std::isfinite(d) || std::fabs(d) > LIMITE) return std::nullopt;
        return static_cast<long long>(std::trunc(d));
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        std::size_t i = 0, n = s.size();
        while (i < n && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        while (n > i && std::isspace(static_cast<unsigned char>(s[n - 1])))
            --n;
        std::size_t debut = i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        // At most 15 characters after the sign, underscores included, so std::stoll below cannot
        // overflow. "1_500" gives 1500; a lone "+" or blank text gives nothing.
        if (i == n || n - i > 15) return std::nullopt;
        for (std::size_t k = i; k < n; ++k)
            if (!std::isdigit(static_cast<unsigned char>(s[k])) && s[k] != '_') return std::nullopt;
        std::string chiffres;
        for (std::size_t k = i; k < n; ++k)
            if (s[k] != '_') chiffres += s[k];
        if (chiffres.empty()) return std::nullopt;
        long long r = std::stoll(chiffres);
        // `debut` still points at the sign, which `i` has stepped over: " -12 " parses 12 and
        // returns -12.
        return s[debut] == '-' ? -r : r;
    }
    return std::nullopt;
}

double cfg_nombre(const Json& cfg, const char* cle, double defaut) {
    auto it = cfg.find(cle);
    if (it == cfg.end() || !it->is_number()) return defaut;
    double d = it->get<double>();
    return std::isfinite(d) ? d : defaut;
}

long long cfg_entier(const Json& cfg, const char* cle, long long defaut) {
    auto it = cfg.find(cle);
    // valeur_entiere would also accept booleans and texts; this test sends them to the default
    // first. 25.9 reads as 25, and a number beyond the limit gives the default.
    if (it == cfg.end() || !it->is_number()) return defaut;
    auto n = valeur_entiere(*it);
    return n ? *n : defaut;
}

bool cfg_bool(const Json& cfg, const char* cle, bool defaut) {
    auto it = cfg.find(cle);
    return (it != cfg.end() && it->is_boolean()) ? it->get<bool>() : defaut;
}

std::string cfg_texte(const Json& cfg, const char* cle, const std::string& defaut) {
    auto it = cfg.find(cle);
    return (it != cfg.end() && it->is_string()) ? it->get<std::string>() : defaut;
}

namespace {

// The default of a key; the empty value of its type when DEFAULTS does not hold it.
template <class T> T defaut(const char* cle) {
    auto it = DEFAULTS().find(cle);
    if (it != DEFAULTS().end()) {
        try {
            // The conversion throws when the default has another JSON type than T, and T{} is
            // returned then. A whole default read as a double is fine: 1500 gives 1500.0.
            return it->get<T>();
        } catch (...) {
        }
    }
    return T{};
}

} // namespace

bool lire(const Json& cfg, Cle<bool> cle) {
    return cfg_bool(cfg, cle.nom, defaut<bool>(cle.nom));
}

double lire(const Json& cfg, Cle<double> cle) {
    return cfg_nombre(cfg, cle.nom, defaut<double>(cle.nom));
}

long long lire(const Json& cfg, Cle<long long> cle) {
    return cfg_entier(cfg, cle.nom, defaut<long long>(cle.nom));
}

std::string lire(const Json& cfg, Cle<std::string> cle) {
    return cfg_texte(cfg, cle.nom, defaut<std::string>(cle.nom));
}

Json lire(const Json& cfg, Cle<Json> cle) {
    Json d = defaut<Json>(cle.nom);
    auto it = cfg.find(cle.nom);
    // Only the kind of value is compared, so an empty default object or array is enough to accept
    // a filled one and refuse the other kind.
    if (it == cfg.end() || it->type() != d.type()) return d;
    return *it;
}

std::size_t Reglages::ecouter(Ecouteur ecouteur) {
    // Numbers go up from 1 and are not handed out again after `oublier`, so an old number cannot
    // remove a newer listener.
    std::size_t id = suivant_++;
    ecouteurs_[id] = std::move(ecouteur);
    return id;
}

void Reglages::oublier(std::size_t id) {
    ecouteurs_.erase(id);
}

// Listeners hear in the order they were added, since the map is sorted by number. Because of the
// copy, one removed during the walk may still be called this time, so what it captured must
// outlive the walk; one added meanwhile hears from the next change on.
void Reglages::annoncer(const std::string& cle) {
    // A listener may stop listening while it hears: walk a copy.
    auto ecouteurs = ecouteurs_;
    for (auto& [id, e] : ecouteurs)
        if (e) e(cle);
}

namespace {

// A stored value is kept only when it has the JSON type its default has.
bool meme_type(const Json& defaut, const Json& v) {
    if (defaut.is_boolean()) return v.is_boolean();
    // Whole and fractional numbers are interchangeable here: a default of 1500 accepts a stored
    // 1500.5. Ranges are not checked.
    if (defaut.is_number()) return v.is_number() && std::isfinite(v.get<double>());
    if (defaut.is_string()) return v.is_string();
    if (defaut.is_object()) return v.is_object();
    if (defaut.is_array()) return v.is_array();
    return false;
}

// Whether a stored value counts as set: null, false, 0, empty text, empty list or object do not.
bool vrai(const Json& v) {
    if (v.is_null()) return false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    // the library's empty() is false for every text, "" included
    if (v.is_string()) return !v.get_ref<const std::string&>().empty();
    if (v.is_array() || v.is_object()) return !v.empty();
    return true;
}

} // namespace

Json config_depuis(const Json& fichier) {
    Json cfg = DEFAULTS();
    if (!fichier.is_object()) return cfg;
    // Walking the defaults rather than the file keeps the record complete and in its fixed order,
    // and leaves out keys it does not know.
    for (auto it = cfg.begin(); it != cfg.end(); ++it) {
        auto f = fichier.find(it.key());
        if (f != fichier.end() && meme_type(it.value(), *f)) it.value() = *f;
    }
    // A file may hold more favourites than the list keeps (a hand edit, an older version that
    // trimmed only when adding): the newest stay, and the file follows at the next save.
    Json& favoris = cfg["favoris"];
    // The oldest are at the front: with 15 stored and a limit of 12, the first three go.
    if (favoris.size() > MAX_FAVORIS)
        favoris.erase(favoris.begin(), favoris.end() - std::ptrdiff_t(MAX_FAVORIS));
    // The older setting counted the breaks between sessions.
    if (fichier.contains(CLE_ANCIENNE_SESSIONS) && !fichier.contains("bureau_sessions")) {
        // Sessions are one more than the breaks between them: 5 breaks become 6 sessions.
        auto n = valeur_entiere(fichier[CLE_ANCIENNE_SESSIONS]);
        if (!n) return cfg;
        cfg["bureau_sessions"] = *n + 1;
    }
    // Older files kept the three durations in minutes.
    auto es = fichier.find("en_secondes");
    if (es == fichier.end() || !vrai(*es)) {
        // Values come from the file because cfg already holds defaults in seconds for absent keys;
        // those are skipped, not multiplied. A work of 25 becomes 1500, and so does the text "25",
        // which the merge above had refused.
        for (const char* cle : {"work", "short", "long"}) {
            auto f = fichier.find(cle);
            if (f == fichier.end()) continue;
            auto n = valeur_entiere(*f);
            if (!n) {
                // What was converted is in seconds now: never convert it a second time.
                cfg["en_secondes"] = true;
                return cfg;
            }
            cfg[cle] = *n * 60;
        }
        // An explicit false in the file was merged into cfg. Left there, it would make the next
        // load turn 1500 into 90000.
        cfg["en_secondes"] = true;
    }
    return cfg;
}

bool cle_connue(std::string_view cle) {
    static const std::unordered_set<std::string_view> connues = [] {
        // The older key must be known too, or the filter would drop it before config_depuis could
        // migrate it. The set holds views, not copies: they stay valid because DEFAULTS lives as
        // long as the program and is not modified.
        std::unordered_set<std::string_view> c{CLE_ANCIENNE_SESSIONS};
        for (auto it = DEFAULTS().begin(); it != DEFAULTS().end(); ++it)
            c.insert(it.key());
        return c;
    }();
    return connues.count(cle) > 0;
}

namespace {

// Call it once all the text has been added to the filter. Nothing comes back when either the
// filter or the parser gives up, which lets load_config tell a damaged file from one that merely
// holds defaults.
std::optional<Json> config_du_tamis(TamisObjet& tamis) {
    auto gardes = tamis.finir();
    if (!gardes) return std::nullopt;
    auto j = analyser_objet_json(*gardes, cle_connue);
    if (!j) return std::nullopt;
    return config_depuis(*j);
}

} // namespace

std::optional<Json> config_depuis_texte(std::string_view texte) {
    TamisObjet tamis(cle_connue);
    tamis.ajouter(texte);
    return config_du_tamis(tamis);
}

Json ConfigStore::load_config() {
    garder_avant_ecriture_ = false;
    std::string chemin = chemin_a_lire(CONFIG_PATH(maison_));
    // A missing file is a first start, not a failure: the flag stays false and the first save has
    // nothing to set aside.
    if (!existe(chemin)) return DEFAULTS();
    // Read through a small buffer: only the known members are ever kept.
    TamisObjet tamis(cle_connue);
    // The filter's answer is passed on for each piece, so a false from it stops the reading at
    // once and counts as a failed load.
    bool lu =
        lire_par_morceaux(chemin, [&](std::string_view morceau) { return tamis.ajouter(morceau); });
    auto j = lu ? config_du_tamis(tamis) : std::nullopt;
    // An unreadable file under an older name needs no such care: saves go to the current path and
    // leave it where it is.
    if (!j) {
        // A current file that cannot be read or parsed is kept aside before the first save
        // replaces it.
        garder_avant_ecriture_ = (chemin == CONFIG_PATH(maison_));
        return DEFAULTS();
    }
    return *j;
}

bool ConfigStore::save_config(const Json& cfg, double maintenant) {
    try {
        std::string chemin = CONFIG_PATH(maison_);
        if (garder_avant_ecriture_) {
            // Settings that could be neither kept nor moved are never written over.
            if (!garder_illisible(chemin, maintenant)) return false;
            // Cleared only once the old file is kept, so a failed attempt is made again at the
            // next save.
            garder_avant_ecriture_ = false;
        }
        return ecrire_atomique(chemin, json_une_ligne(cfg, true));
    } catch (...) {
        return false;
    }
}

} // namespace veltora
