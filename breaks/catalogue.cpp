/*
 * Turns the JSON content files into the pauses, tips and programmes the application works with.
 * charger_catalogue loads three files and hands each to its reader, which goes through objets to
 * convert the list entry by entry. Reading is lenient: a field that is missing or of the wrong
 * type falls back to a default, and an entry that is not an object is dropped, so one bad value
 * does not lose the rest.
 */
#include "breaks/catalogue.h"

#include "core/config.h"
#include "core/ressources.h"

namespace veltora {

namespace {

// A missing key and a value that is not text both give nullopt, while an empty text that is
// present is kept as such.
std::optional<std::string> texte_opt(const Json& o, const char* cle) {
    auto it = o.find(cle);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string texte(const Json& o, const char* cle) {
    return texte_opt(o, cle).value_or("");
}

// A list of texts; anything else in it matches nothing, so it is left out.
std::vector<std::string> textes(const Json& o, const char* cle) {
    std::vector<std::string> r;
    auto it = o.find(cle);
    if (it == o.end() || !it->is_array()) return r;
    for (const auto& v : *it)
        if (v.is_string()) r.push_back(v.get<std::string>());
    return r;
}

// Applies lire to the objects of a list, keeping their order. Anything but an array gives an empty
// result. T must be named by the caller, as it cannot be deduced.
template <class T, class F> std::vector<T> objets(const Json& liste, F&& lire) {
    std::vector<T> r;
    if (!liste.is_array()) return r;
    for (const auto& o : liste)
        if (o.is_object()) r.push_back(lire(o));
    return r;
}

} // namespace

std::vector<Pause> lire_pauses(const Json& liste) {
    return objets<Pause>(liste, [](const Json& o) {
        Pause p;
        p.id = texte_opt(o, "id");
        p.title = texte(o, "title");
        p.category = texte_opt(o, "category");
        p.zones = textes(o, "zones");
        p.contexts = textes(o, "contexts");
        p.steps = textes(o, "steps");
        auto d = o.find("duration");
        // Without a numeric duration, the default set by Pause stays.
        if (d != o.end() && d->is_number()) p.duration = d->get<double>();
        p.quote = texte(o, "quote");
        p.securite = texte(o, "securite");
        p.autrement = texte(o, "autrement");
        p.source = texte(o, "source");
        return p;
    });
}

std::vector<Conseil> lire_conseils(const Json& liste) {
    return objets<Conseil>(liste, [](const Json& o) {
        // Filled by position, so these values must stay in the order in which Conseil declares its
        // fields.
        return Conseil{texte(o, "title"), texte(o, "texte"), texte(o, "geste"),
                       texte_opt(o, "signal")};
    });
}

std::vector<Programme> lire_programmes(const Json& liste) {
    return objets<Programme>(liste, [](const Json& o) {
        Programme p;
        p.id = texte_opt(o, "id");
        p.title = texte(o, "title");
        auto jours = o.find("days");
        if (jours != o.end())
            p.days = objets<JourProgramme>(*jours, [](const Json& j) {
                JourProgramme d;
                auto n = j.find("day");
                // A number that valeur_entiere cannot convert becomes day 1; a missing or
                // non-numeric day keeps the default of JourProgramme.
                if (n != j.end() && n->is_number()) d.day = valeur_entiere(*n).value_or(1);
                d.theme = texte(j, "theme");
                d.phrase = texte(j, "phrase");
                d.mini_exercice = texte(j, "mini_exercice");
                d.pause_principale = texte_opt(j, "pause_principale");
                return d;
            });
        return p;
    });
}

Catalogue charger_catalogue(const std::string& ressources) {
    Catalogue c;
    c.pauses = lire_pauses(load_json_contenu(ressources, FICHIER_PAUSES));
    c.conseils = lire_conseils(load_json_contenu(ressources, FICHIER_CONSEILS));
    c.programmes = lire_programmes(load_json_contenu(ressources, FICHIER_PROGRAMMES));
    return c;
}

// Returns the first match if an id appears twice, and null if none does. A pause without an id
// matches nothing, not even an empty text. The pointer leads into the caller's vector, so it is
// valid only while that vector lives and is not reallocated.
const Pause* pause_par_id(const std::vector<Pause>& pauses, const std::string& id) {
    for (const auto& p : pauses)
        if (p.id == id) return &p;
    return nullptr;
}

} // namespace veltora
