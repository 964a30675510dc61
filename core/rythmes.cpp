/*
 * Lists, applies and saves rhythms, and moves single durations by whole minutes. The settings
 * object is the only store: favourites are read from it as a copy, changed, and written back whole
 * with set. A rhythm and the settings use the same four keys, so one can be compared directly with
 * the other. Two kinds of index exist: a position in the combined list, for applying, and a
 * position in the stored favourites, for renaming and forgetting.
 */
#include "core/rythmes.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace veltora {

namespace {

constexpr const char* QUATRE[] = {"work", "short", "long", "cycles"};

// Durations are written as whole seconds, as the file has always held them.
void ecrire_secondes(Reglages& r, const char* cle, long long secondes) {
    r.set(Cle<long long>{cle}, secondes);
}

std::optional<long long> valeur(const Json& rythme, const char* cle) {
    if (!rythme.is_object()) return std::nullopt;
    auto it = rythme.find(cle);
    if (it == rythme.end()) return std::nullopt;
    return valeur_entiere(*it);
}

// A value missing or unreadable on either side makes the two differ, even when both lack it.
bool memes_valeurs(const Json& a, const Json& b) {
    for (const char* k : QUATRE) {
        auto x = valeur(a, k), y = valeur(b, k);
        if (!x || !y || *x != *y) return false;
    }
    return true;
}

// A copy, so callers may edit it freely; a stored value that is not an array reads as no
// favourites.
Json favoris(const Json& cfg) {
    Json f = lire(cfg, CLE_FAVORIS);
    return f.is_array() ? f : Json::array();
}

std::string rogner(const std::string& s) {
    const char* blancs = " \t\r\n\f\v";
    auto a = s.find_first_not_of(blancs);
    if (a == std::string::npos) return {};
    // A non-blank character exists here, so the search from the end succeeds. For "  Matin " a is
    // 2 and the last is 6, giving 5 characters.
    return s.substr(a, s.find_last_not_of(blancs) - a + 1);
}

} // namespace

const Json& PRESETS() {
    static const Json p = Json::array({
        {{"nom", "Classique"}, {"work", 1500}, {"short", 300}, {"long", 900}, {"cycles", 4}},
        {{"nom", "Deep Work"}, {"work", 3000}, {"short", 600}, {"long", 1200}, {"cycles", 3}},
        {{"nom", "Journée douce"}, {"work", 1200}, {"short", 480}, {"long", 900}, {"cycles", 5}},
    });
    return p;
}

Json tous_les_rythmes(const Json& cfg) {
    Json tous = Json::array();
    // Taken by value, because the mark is added to the copy and the shared presets stay unmarked.
    for (Json r : PRESETS()) {
        r["fourni"] = true;
        tous.push_back(std::move(r));
    }
    for (const Json& f : favoris(cfg)) {
        // Entries skipped here still count in the stored list, so subtracting the number of
        // presets from an index of this list gives a favourite's index only when none was skipped.
        if (!f.is_object()) continue;
        Json r = f;
        r["fourni"] = false;
        tous.push_back(std::move(r));
    }
    return tous;
}

// Provided rhythms come first, so they win over a favourite with equal values: 1500, 300, 900 and
// 4 give index 0.
std::optional<std::size_t> rythme_courant(const Json& cfg) {
    Json tous = tous_les_rythmes(cfg);
    for (std::size_t i = 0; i < tous.size(); ++i)
        if (memes_valeurs(tous[i], cfg)) return i;
    return std::nullopt;
}

bool appliquer_rythme(Reglages& r, std::size_t index) {
    Json tous = tous_les_rythmes(r.json());
    if (index >= tous.size()) return false;
    // Refers to the local list, so writing the settings below cannot disturb it.
    const Json& choisi = tous[index];
    // A value the rhythm lacks leaves that setting as it was.
    for (const char* k : {"work", "short", "long"})
        if (auto v = valeur(choisi, k)) ecrire_secondes(r, k, *v);
    if (auto v = valeur(choisi, "cycles")) r.set(CLE_CYCLES, *v);
    return true;
}

// Saves the current four values under a generated name. Refused when one of them is unreadable or
// when a listed rhythm, provided or saved, already has the same four.
bool enregistrer_favori(Reglages& r) {
    const Json& cfg = r.json();
    Json nouveau = Json::object();
    for (const char* k : QUATRE) {
        auto v = valeur(cfg, k);
        if (!v) return false;
        nouveau[k] = *v;
    }
    for (const Json& existant : tous_les_rythmes(cfg))
        if (memes_valeurs(existant, nouveau)) return false;
    Json liste = favoris(cfg);
    // The smallest number no saved favourite uses, so two chips never share a name.
    std::set<std::string> pris;
    for (const Json& f : liste)
        if (f.is_object() && f.contains("nom") && f["nom"].is_string())
            pris.insert(f["nom"].get<std::string>());
    int n = 1;
    // With "Mon rythme 1" and "Mon rythme 3" taken, n stops at 2.
    while (pris.count("Mon rythme " + std::to_string(n)))
        ++n;
    nouveau["nom"] = "Mon rythme " + std::to_string(n);
    liste.push_back(std::move(nouveau));
    // The new favourite is last, so trimming from the front drops the oldest.
    while (liste.size() > MAX_FAVORIS)
        liste.erase(liste.begin());
    r.set(CLE_FAVORIS, liste);
    return true;
}

bool oublier_favori(Reglages& r, std::size_t index_favori) {
    Json liste = favoris(r.json());
    if (index_favori >= liste.size()) return false;
    liste.erase(liste.begin() + std::ptrdiff_t(index_favori));
    r.set(CLE_FAVORIS, liste);
    return true;
}

bool renommer_favori(Reglages& r, std::size_t index_favori, const std::string& texte) {
    Json liste = favoris(r.json());
    // The object test must come before the name is used: indexing another kind of value by key
    // would throw.
    if (index_favori >= liste.size() || !liste[index_favori].is_object()) return false;
    std::string nom = rogner(texte);
    Json& f = liste[index_favori];
    if (nom.empty() || (f.contains("nom") && f["nom"] == nom)) return false;
    f["nom"] = nom;
    r.set(CLE_FAVORIS, liste);
    return true;
}

long long minutes_arrondies(const Json& secondes) {
    double s = secondes.is_number() ? secondes.get<double>() : 60.0;
    // An infinity or NaN has no integer value, and converting it would be undefined.
    if (!std::isfinite(s)) s = 60.0;
    // nearbyint rounds halves to even under the default rounding mode.
    return (long long)std::nearbyint(s / 60.0);
}

std::string valeur_rail(const Json& cfg, const std::string& cle) {
    auto it = cfg.find(cle);
    if (cle == "cycles") {
        std::optional<long long> n = it == cfg.end() ? std::nullopt : valeur_entiere(*it);
        return std::to_string(n.value_or(4)) + " fois";
    }
    long long m = minutes_arrondies(it == cfg.end() ? Json(60) : *it);
    // 20 s rounds to 0 minutes but shows as "1 min".
    return std::to_string(std::max(1LL, m)) + " min";
}

// Steps from the rounded minutes, so stray seconds vanish: 1530 s is 25.5, rounded to 26, and a
// step of 5 stores 31 * 60 = 1860. At a bound the same value is stored again and the result is
// still true. Requires bas <= haut, as std::clamp does.
bool pas_sur_rail(Reglages& r, const std::string& cle, int pas, int bas, int haut) {
    const Json& cfg = r.json();
    auto it = cfg.find(cle);
    if (cle == "cycles") {
        std::optional<long long> n = it == cfg.end() ? std::nullopt : valeur_entiere(*it);
        r.set(CLE_CYCLES, std::clamp(n.value_or(4) + pas, (long long)bas, (long long)haut));
        return true;
    }
    // Keeps a duration from being written over an unrelated setting.
    if (cle != "work" && cle != "short" && cle != "long") return false;
    long long m = minutes_arrondies(it == cfg.end() ? Json(60) : *it);
    m = std::clamp(m + pas, (long long)bas, (long long)haut);
    ecrire_secondes(r, cle.c_str(), m * 60);
    return true;
}

// "attente" and "dej" become "work", so the result is a key pas_sur_rail accepts.
std::string cible_rapide(const std::string& phase) {
    return phase == "short" || phase == "long" ? phase : "work";
}

} // namespace veltora
