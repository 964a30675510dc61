/*
 * Draws the exercise and the tip for a break. choisir_pause narrows the catalogue by check-in
 * zone, by the programme's break of the day or by category, widens it again when nothing matches,
 * sets aside the exercise on screen, and leaves the rest to tirage_pondere, which weights each
 * candidate by its journal feedback. choisir_conseil may first give a water reminder, then looks
 * for tips matching the answer, then the break, then takes the whole list. The settings and the
 * journal are read afresh on each call, so a change counts from the next draw.
 */
#include "breaks/selection.h"

#include "breaks/programme.h"
#include "breaks/score.h"
#include "core/config.h"
#include "core/heure_locale.h"

#include <cctype>
#include <cmath>
#include <string_view>

namespace veltora {

namespace {

// Lower case without the accents of the Latin-1 letters (and œ), so that a category setting
// written before the categories took their accents ("mobilite") still finds "Mobilité".
std::string forme_simple(std::string_view s) {
    // U+00C0 to U+00FF, lower-cased and unaccented; '*' marks × and ÷, kept as they are.
    static constexpr std::string_view LATIN1 =
        "aaaaaaaceeeeiiiidnooooo*ouuuuytsaaaaaaaceeeeiiiidnooooo*ouuuuyty";
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        // At the last byte this is 0, which fits neither branch below, so a cut-off sequence is
        // copied as it is.
        auto suite = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0u;
        // In UTF-8 these letters are 0xC3 and a second byte from 0x80 to 0xBF, which gives the
        // table index. "é" is C3 A9: 0xA9 - 0x80 = 41, and LATIN1[41] is 'e'.
        if (c == 0xC3 && suite >= 0x80 && suite <= 0xBF && LATIN1[suite - 0x80] != '*') {
            r += LATIN1[suite - 0x80];
            ++i;
        } else if (c == 0xC5 && (suite == 0x92 || suite == 0x93)) {
            r += "oe";
            ++i;
        } else {
            // tolower is applied to ASCII only. Bytes of other multi-byte characters pass through
            // one by one, which keeps them intact.
            r += c < 0x80 ? static_cast<char>(std::tolower(c)) : s[i];
        }
    }
    return r;
}

} // namespace

// The key is compared with the zones of the exercises and the signal with the signal of the tips.
// They can differ: "poignets" selects exercises for that zone but tips marked "tension".
const std::vector<Etat>& ETATS() {
    static const std::vector<Etat> e = {
        {"yeux", "Les yeux", "yeux", "yeux"},
        {"nuque", "La nuque, les épaules", "nuque", "nuque"},
        {"dos", "Le dos", "dos", "dos"},
        {"poignets", "Les mains, les poignets", "poignets", "tension"},
        {"tete", "La tête est pleine", "tete", "dispersion"},
        {"energie", "Plus d'énergie", "energie", std::nullopt},
        {"moral", "Le moral", "moral", std::nullopt},
        {"", "Je vais bien", "bien", std::nullopt},
    };
    return e;
}

std::optional<std::string> zone_vers_signal(const std::string& zone) {
    for (const auto& e : ETATS())
        if (e.cle == zone) return e.signal;
    return std::nullopt;
}

const std::vector<Conseil>& RAPPELS_EAU() {
    static const std::vector<Conseil> r = [] {
        const std::pair<const char*, const char*> textes[] = {
            {"Un verre d'eau", "Profite d'être debout pour aller le remplir. La soif arrive après "
                               "le manque, pas avant."},
            {"De l'eau, tant que tu es levé",
             "Le trajet jusqu'au robinet fait autant de bien que le verre lui-même."},
            {"Ton verre est-il vide ?",
             "Une gorgée maintenant évite la baisse de régime du milieu d'après-midi."},
            {"Bois avant d'avoir soif",
             "Devant un écran, on oublie de boire bien plus qu'on n'oublie de manger."},
            {"Remplis ton verre", "Pose-le à portée de main : ce qui est visible se boit, ce qui "
                                  "est rangé s'oublie."},
            {"Un verre, deux minutes",
             "Le temps d'aller le chercher et de revenir, la pause est faite."},
        };
        std::vector<Conseil> v;
        for (auto [titre, texte] : textes)
            v.push_back({titre, texte, "", "eau"});
        return v;
    }();
    return r;
}

Selecteur::Selecteur(const Catalogue& catalogue, const Historique& historique, const Json& cfg,
                     const Clock& clock, Random& hasard)
    : catalogue_(catalogue), historique_(historique), cfg_(cfg), clock_(clock), hasard_(hasard) {}

std::size_t Selecteur::uniforme(std::size_t n) {
    double u = hasard_.uniform();
    if (!(u >= 0)) u = 0; // NaN too
    auto i = static_cast<std::size_t>(std::floor(std::min(u, 1.0) * static_cast<double>(n)));
    return std::min(i, n - 1);
}

std::vector<const Pause*> Selecteur::pauses_pour_zone(const std::string& zone) const {
    std::vector<const Pause*> tout, visees;
    for (const auto& p : catalogue_.pauses) {
        tout.push_back(&p);
        for (const auto& z : p.zones)
            if (z == zone) {
                visees.push_back(&p);
                // An exercise that lists the zone twice still enters once, so its chance in the
                // draw is not doubled.
                break;
            }
    }
    return zone.empty() || visees.empty() ? tout : visees;
}

// Dates are compared as text in the form date_iso produces; an entry whose date or id is missing
// or not text never matches.
bool Selecteur::pause_vue_aujourdhui(const std::string& id) const {
    std::string aujourdhui = date_iso(clock_.now());
    auto vaut = [](const std::optional<Historique::Valeur>& v, std::string_view texte) {
        return v && v->est_texte() && v->texte() == texte;
    };
    for (const auto& e : historique_)
        if (vaut(e.trouver("date"), aujourdhui) && vaut(e.trouver("pause_id"), id)) return true;
    return false;
}

const Pause* Selecteur::pause_du_jour() const {
    return veltora::pause_du_jour(cfg_, catalogue_, clock_.now());
}

// Scores 2, 0 and -4 give weights 5, 3 and 1, total 9. With u = 0.6, x is 5.4: past the first sum
// of 5 and below the second of 8, so the second candidate is drawn. An exercise without an id is
// weighted as unrated.
const Pause* Selecteur::tirage_pondere(const std::vector<const Pause*>& candidats) {
    if (candidats.empty()) return nullptr;
    Scores scores = score_pauses(historique_);
    std::vector<int> poids;
    double total = 0;
    for (const Pause* p : candidats) {
        poids.push_back(poids_pause(p->id ? score_de(scores, *p->id) : 0));
        total += poids.back();
    }
    double u = hasard_.uniform();
    if (!(u >= 0)) u = 0;
    double x = u * total, cumul = 0;
    for (std::size_t i = 0; i < candidats.size(); ++i) {
        cumul += poids[i];
        if (x < cumul) return candidats[i];
    }
    // Reached when u is 1, since x then equals the total and is below no running sum.
    return candidats.back();
}

const Pause* Selecteur::choisir_pause(const std::optional<std::string>& etat,
                                      const Pause* courante) {
    const auto& pauses = catalogue_.pauses;
    if (pauses.empty()) return nullptr;

    std::vector<const Pause*> candidats;
    // An empty answer names no zone, so it is treated like no answer and follows the settings.
    if (etat && !etat->empty()) {
        // A named zone overrides both the programme and the category.
        candidats = pauses_pour_zone(*etat);
    } else {
        std::string categorie = lire(cfg_, CLE_PAUSE_CATEGORIE);
        if (categorie == "auto") {
            const Pause* jour = pause_du_jour();
            // The day's break was found by its id, so the id is present. It is returned without a
            // draw until today's journal holds it; after that the candidates stay empty and the
            // whole catalogue takes part.
            if (jour && !pause_vue_aujourdhui(*jour->id)) return jour;
        } else {
            for (const auto& p : pauses)
                if (p.category == categorie) candidats.push_back(&p);
            // An older spelling of a category (no accents, lower case) still selects it.
            if (candidats.empty()) {
                std::string simple = forme_simple(categorie);
                for (const auto& p : pauses)
                    if (p.category && forme_simple(*p.category) == simple) candidats.push_back(&p);
            }
        }
        // Also catches a category that no exercise carries, so the draw below always has a
        // candidate.
        if (candidats.empty())
            for (const auto& p : pauses)
                candidats.push_back(&p);
    }

    // Not the same exercise twice in a row within one break.
    if (candidats.size() >= 2 && courante && courante->id && !courante->id->empty()) {
        std::vector<const Pause*> autres;
        for (const Pause* p : candidats)
            if (p->id != courante->id) autres.push_back(p);
        // When the candidates all share the current id, nothing is left after the filter and the
        // unfiltered list is kept.
        if (!autres.empty()) candidats.swap(autres);
    }
    return tirage_pondere(candidats);
}

std::optional<Conseil> Selecteur::choisir_conseil(const Pause& pause,
                                                  const std::optional<std::string>& etat) {
    // The first random number is used only when the reminders are on, and a second one picks the
    // reminder. This comes before the empty-list test, so reminders work without any tips in the
    // catalogue.
    if (lire(cfg_, CLE_HYDRATATION) && hasard_.uniform() < 0.34)
        return RAPPELS_EAU()[uniforme(RAPPELS_EAU().size())];

    const auto& conseils = catalogue_.conseils;
    if (conseils.empty()) return std::nullopt;

    // An absent signal equals an absent signal or an absent category.
    std::vector<const Conseil*> choix;
    // For a zone without a signal, such as "energie", the match is with the tips that have no
    // signal either.
    if (etat && !etat->empty()) {
        std::optional<std::string> signal = zone_vers_signal(*etat);
        for (const auto& c : conseils)
            if (c.signal == signal) choix.push_back(&c);
    }
    // Also reached after an answer whose signal matched no tip: the break's own contexts, zones
    // and category are tried next.
    if (choix.empty()) {
        std::vector<std::optional<std::string>> contextes(pause.contexts.begin(),
                                                          pause.contexts.end());
        contextes.insert(contextes.end(), pause.zones.begin(), pause.zones.end());
        contextes.push_back(pause.category);
        for (const auto& c : conseils)
            for (const auto& ctx : contextes)
                if (c.signal == ctx) {
                    choix.push_back(&c);
                    // One match is enough; a tip that fits several contexts must not be listed
                    // several times, or it would be drawn more often.
                    break;
                }
    }
    if (choix.empty())
        for (const auto& c : conseils)
            choix.push_back(&c);
    // The list cannot be empty here, as uniforme requires: conseils has at least one tip and the
    // last fallback takes them all.
    return *choix[uniforme(choix.size())];
}

} // namespace veltora
