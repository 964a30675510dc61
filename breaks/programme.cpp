/*
 * Derives the running programme and its current day from two settings, the programme id and the
 * ISO start date, so no day counter is stored and nothing has to run at midnight. jour_programme
 * is the base of the rest: the day's break, the start/stop switch and the card all read its
 * result. A null programme means none runs, while a programme with a null day means the date falls
 * outside its days.
 */
#include "breaks/programme.h"

#include "core/config.h"
#include "core/heure_locale.h"

#include <cmath>

namespace veltora {

const Programme* programme_actif(const Json& cfg, const std::vector<Programme>& programmes) {
    std::string id = lire(cfg, CLE_PROGRAMME_ID);
    // Without this return, a programme whose id is an empty string would match the empty setting.
    if (id.empty()) return nullptr; // the setting is empty while none runs
    for (const auto& p : programmes)
        if (p.id == id) return &p;
    return nullptr;
}

JourCourant jour_programme(const Json& cfg, const std::vector<Programme>& programmes,
                           double maintenant) {
    const Programme* p = programme_actif(cfg, programmes);
    if (!p) return {};
    int a, m, j;
    if (!lire_date_iso(lire(cfg, CLE_PROGRAMME_DEBUT), a, m, j)) return {};
    // Days of 23 or 25 hours round to whole calendar days.
    double ecart = (minuit_local(maintenant) - depuis_local(a, m, j)) / 86400.0;
    // Started on the 3rd and read on the 5th, the gap is 2, so days[2], the third day. If one of
    // those days had 23 hours, 47 / 24 = 1.96 still rounds to 2.
    double index = arrondi_pair(ecart);
    // Checked before the cast, since converting a negative, infinite or NaN double to size_t is
    // undefined. The programme is still returned, which lets the card tell this case from no
    // programme at all.
    if (!std::isfinite(index) || index < 0 || index >= static_cast<double>(p->days.size()))
        return {p, nullptr};
    return {p, &p->days[static_cast<std::size_t>(index)]};
}

const Pause* pause_du_jour(const Json& cfg, const Catalogue& catalogue, double maintenant) {
    JourCourant jc = jour_programme(cfg, catalogue.programmes, maintenant);
    if (!jc.jour || !jc.jour->pause_principale) return nullptr;
    return pause_par_id(catalogue.pauses, *jc.jour->pause_principale);
}

bool basculer_programme(Json& cfg, const std::vector<Programme>& programmes, double maintenant) {
    if (programmes.empty()) return false;
    // The test is on the day, not the programme: one whose days are over takes the other branch
    // and starts again from today.
    if (jour_programme(cfg, programmes, maintenant).jour) {
        ecrire(cfg, CLE_PROGRAMME_ID, std::string());
        ecrire(cfg, CLE_PROGRAMME_DEBUT, std::string());
    } else {
        ecrire(cfg, CLE_PROGRAMME_ID, programmes.front().id.value_or(""));
        ecrire(cfg, CLE_PROGRAMME_DEBUT, date_iso(maintenant));
    }
    return true;
}

std::optional<CarteProgramme>
carte_programme(const Json& cfg, const std::vector<Programme>& programmes, double maintenant) {
    if (programmes.empty()) return std::nullopt;
    JourCourant jc = jour_programme(cfg, programmes, maintenant);
    // No programme runs, so the card offers the first of the list, the same one basculer_programme
    // starts.
    if (!jc.programme) {
        const Programme& p = programmes.front();
        return CarteProgramme{
            p.title + "\nSept jours pour apprendre a vraiment couper, un theme par jour.",
            "Chaque jour : un rythme de travail conseille, une pause guidee choisie pour le "
            "theme, une phrase et un petit exercice. " +
                std::to_string(p.days.size()) + " jours, quelques minutes chacun.",
            "Commencer"};
    }
    if (!jc.jour)
        return CarteProgramme{jc.programme->title + " : terminé.",
                              "Tu peux le recommencer quand tu veux.", "Recommencer"};
    return CarteProgramme{"Jour " + std::to_string(jc.jour->day) + " sur " +
                              std::to_string(jc.programme->days.size()) + " - " + jc.jour->theme +
                              "\n" + jc.jour->phrase,
                          jc.jour->mini_exercice, "Arreter le programme"};
}

} // namespace veltora
