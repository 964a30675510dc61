/*
 * Cuts one local day into equal work blocks with a short break or the lunch in each gap. The
 * settings are first turned into numbers, and unusable ones end the calculation. The block length
 * is then worked out, the gap for the lunch chosen, and the blocks laid end to end from the
 * arrival. Nothing is kept between calls.
 */
#include "core/plan_bureau.h"

#include "core/config.h"
#include "core/formats.h"
#include "core/heure_locale.h"

#include <cmath>

namespace veltora {

namespace {

std::optional<long long> entier(const Json& cfg, const char* cle) {
    auto it = cfg.find(cle);
    return valeur_entiere(it == cfg.end() ? DEFAULTS()[cle] : *it);
}

// Minutes since midnight. The default stands in only for an absent key: a present value that is
// not a string gives nothing.
std::optional<int> heure(const Json& cfg, const char* cle) {
    auto it = cfg.find(cle);
    const Json& v = it == cfg.end() ? DEFAULTS()[cle] : *it;
    if (!v.is_string()) return std::nullopt;
    return parse_heure(v.get<std::string>());
}

} // namespace

std::optional<PlanBureau> plan_bureau(const Json& cfg, double maintenant) {
    auto arrivee = heure(cfg, "bureau_debut");
    auto depart = heure(cfg, "bureau_fin");
    auto dej_heure = heure(cfg, "bureau_dej_debut");
    auto n_sessions = entier(cfg, "bureau_sessions");
    auto n_pause = entier(cfg, "bureau_pause_duree");
    auto n_dej = entier(cfg, "bureau_dej_duree");
    if (!arrivee || !depart || *depart <= *arrivee) return std::nullopt;
    if (!n_sessions || *n_sessions < 1 || *n_sessions > 24) return std::nullopt;
    if (!n_pause || *n_pause < 60) return std::nullopt;
    const int sessions = static_cast<int>(*n_sessions);
    const double pause = static_cast<double>(*n_pause);
    // An unreadable lunch length only drops the lunch, whereas the settings checked above are
    // required.
    const double dej = n_dej ? static_cast<double>(*n_dej) : 0.0;

    const double etendue = (*depart - *arrivee) * 60.0;
    const bool avec_dej =
        dej >= 60 && dej_heure && sessions >= 2 && *dej_heure > *arrivee && *dej_heure < *depart;
    const int courtes = std::max(0, sessions - 1 - (avec_dej ? 1 : 0));
    // From 09:00 to 17:00 with 6 sessions, 300 s breaks and a 3600 s lunch: 28800 - 4 * 300 - 3600
    // = 24000 s, so 4000 s a session, rounded to 3900. That day ends at 16:50, as the rounding is
    // not made up elsewhere.
    const double travail = etendue - courtes * pause - (avec_dej ? dej : 0.0);
    // A minute per session at least, which also keeps the rounding below from giving an empty
    // block.
    if (travail < 60.0 * sessions) return std::nullopt;

    // Whole 5 minutes for ordinary blocks, whole minutes for very short ones; ties go to even.
    const double brut = travail / sessions;
    const double pas = brut >= 600 ? 300.0 : 60.0;
    const double bloc = arrondi_pair(brut / pas) * pas;

    // Times of day are read on that day's own clock, so the two clock-change days keep 09:00 at
    // 09:00 on the wall.
    HeureLocale jour = en_local(maintenant);
    const double debut_jour = depuis_local(jour.annee, jour.mois, jour.jour, 0, *arrivee);

    int borne_dej = 0;
    if (avec_dej) {
        const double souhait = depuis_local(jour.annee, jour.mois, jour.jour, 0, *dej_heure);
        double meilleure = 0;
        for (int k = 1; k < sessions; ++k) {
            // End of session k with only short breaks before it. With the figures above and lunch
            // wished at 12:30, k = 3 ends at 12:25 and k = 4 at 13:35, so lunch follows session 3.
            double fin_k = debut_jour + k * bloc + (k - 1) * pause;
            double ecart = std::fabs(fin_k - souhait);
            if (borne_dej == 0 || ecart < meilleure) { // strict: the earlier boundary wins a tie
                borne_dej = k;
                meilleure = ecart;
            }
        }
    }

    PlanBureau plan;
    double t = debut_jour;
    auto ajoute = [&](const char* phase, double duree) {
        plan.push_back({phase, t, t + duree});
        t += duree;
    };
    for (int i = 1; i <= sessions; ++i) {
        ajoute("work", bloc);
        if (i == sessions) break;
        // Without a lunch borne_dej is still 0, which i never equals.
        if (i == borne_dej)
            ajoute("dej", dej);
        else
            ajoute("short", pause);
    }
    return plan;
}

} // namespace veltora
