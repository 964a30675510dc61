#include "tracking/statistiques.h"

#include "app/config.h"
#include "app/heure_locale.h"
#include "breaks/score.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

namespace veltora {

namespace {

// Each reader takes a field with its default when it is missing or of another type.
const std::string* champ_texte(const Json& e, const char* cle) {
    auto it = e.find(cle);
    return (it != e.end() && it->is_string()) ? &it->get_ref<const std::string&>() : nullptr;
}

double champ_nombre(const Json& e, const char* cle) {
    auto it = e.find(cle);
    if (it == e.end() || !it->is_number()) return 0.0;
    double v = it->get<double>();
    return std::isfinite(v) ? v : 0.0;
}

bool champ_vrai(const Json& e, const char* cle) {
    auto it = e.find(cle);
    return it != e.end() && it->is_boolean() && it->get<bool>();
}

double travail_reel(const Json& e) {
    return std::max(0.0, champ_nombre(e, "duree_reelle") - champ_nombre(e, "absent_s"));
}

long long en_entier(double v) {
    if (!std::isfinite(v)) return v > 0 ? 9'000'000'000'000'000'000LL : 0;
    return static_cast<long long>(std::clamp(std::floor(v), -9e18, 9e18));
}

// Calendar days are counted on the local calendar, not in 86,400-second steps: a 23- or 25-hour
// day at a daylight-saving change would otherwise skip or repeat a date near midnight.
HeureLocale jour_avant(const HeureLocale& aujourdhui, int k) {
    return en_local(depuis_local(aujourdhui.annee, aujourdhui.mois, aujourdhui.jour - k, 12));
}

std::string date_de(const HeureLocale& h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", h.annee, h.mois, h.jour);
    return buf;
}

} // namespace

std::vector<std::string> dates_periode(const std::string& periode, double maintenant) {
    HeureLocale h = en_local(maintenant);
    int jours = 0;
    if (periode == "jour") jours = 0;
    else if (periode == "semaine") jours = h.jour_semaine;
    else jours = h.jour - 1;
    std::vector<std::string> dates;
    for (int k = jours; k >= 0; --k) dates.push_back(date_de(jour_avant(h, k)));
    return dates;
}

StatsPeriode stats_periode(const Json& historique, double maintenant, const std::string& periode) {
    StatsPeriode s;
    if (!historique.is_array()) return s;
    auto liste = dates_periode(periode, maintenant);
    std::set<std::string> dates(liste.begin(), liste.end());
    // ISO dates sort as text: most of a long journal is older than the period's first day.
    const std::string& premiere = liste.front();
    double travail = 0, absent = 0;
    std::set<std::string> actifs;
    for (const Json& e : historique) {
        if (!e.is_object()) continue;
        const std::string* date = champ_texte(e, "date");
        if (!date || *date < premiere || !dates.count(*date)) continue;
        const std::string* type = champ_texte(e, "type");
        if (!type) continue;
        if (*type == "work") {
            bool terminee = champ_vrai(e, "terminee");
            if (terminee) {
                ++s.sessions;
                actifs.insert(*date);
            }
            travail += travail_reel(e);
            absent += champ_nombre(e, "absent_s");
        } else if (*type == "short" || *type == "long" || *type == "dej") {
            if (champ_vrai(e, "terminee")) ++s.pauses_prises;
            if (champ_vrai(e, "sautee")) ++s.pauses_sautees;
        }
    }
    s.travail_s = en_entier(travail);
    s.absent_s = en_entier(absent);
    s.jours_actifs = static_cast<long long>(actifs.size());
    return s;
}

std::vector<JourTravail> travail_sept_jours(const Json& historique, double maintenant) {
    HeureLocale h = en_local(maintenant);
    std::vector<JourTravail> jours;
    std::unordered_map<std::string, double> par_date;
    std::vector<std::string> dates;
    for (int k = 6; k >= 0; --k) {
        HeureLocale j = jour_avant(h, k);
        dates.push_back(date_de(j));
        par_date[dates.back()] = 0.0;
        jours.push_back({JOURS_COURTS[static_cast<std::size_t>(j.jour_semaine)], 0, k == 0});
    }
    if (historique.is_array()) {
        for (const Json& e : historique) {
            if (!e.is_object()) continue;
            const std::string* date = champ_texte(e, "date");
            if (!date || *date < dates.front()) continue;
            auto it = par_date.find(*date);
            if (it == par_date.end()) continue;
            const std::string* type = champ_texte(e, "type");
            if (type && *type == "work") it->second += travail_reel(e);
        }
    }
    for (std::size_t i = 0; i < jours.size(); ++i)
        jours[i].minutes = en_entier(par_date[dates[i]] / 60.0);
    return jours;
}

std::vector<std::pair<std::string, int>> pauses_utiles(const Json& historique, const Json& pauses,
                                                       std::size_t limite) {
    std::map<std::string, std::string> titres;
    if (pauses.is_array()) {
        for (const Json& p : pauses) {
            if (!p.is_object()) continue;
            const std::string* id = champ_texte(p, "id");
            const std::string* titre = champ_texte(p, "title");
            if (id && titre) titres[*id] = *titre;
        }
    }
    Scores scores = score_pauses(historique);
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (scores.size() > limite) scores.resize(limite);
    std::vector<std::pair<std::string, int>> utiles;
    for (const auto& [id, score] : scores) {
        if (score <= 0) continue;
        auto t = titres.find(id);
        utiles.emplace_back(t != titres.end() ? t->second : id, score);
    }
    return utiles;
}

std::string phrase_bilan(const Json& historique, double maintenant) {
    StatsPeriode s = stats_periode(historique, maintenant, "jour");
    if (s.sessions == 0 && s.pauses_prises == 0) return {};
    auto pluriel = [](long long n) { return n > 1 ? "s" : ""; };
    char travail[96];
    long long h = s.travail_s / 3600, reste = s.travail_s % 3600;
    if (h >= 1)
        std::snprintf(travail, sizeof travail, "%lld heure%s %02lld", h, pluriel(h), reste / 60);
    else
        std::snprintf(travail, sizeof travail, "%lld minute%s", reste / 60,
                      reste >= 120 ? "s" : "");
    char phrase[320];
    std::snprintf(phrase, sizeof phrase, "%lld session%s, %s de travail, %lld pause%s prise%s.",
                  s.sessions, pluriel(s.sessions), travail, s.pauses_prises,
                  pluriel(s.pauses_prises), pluriel(s.pauses_prises));
    std::string texte = phrase;
    if (s.pauses_sautees > 0) {
        std::snprintf(phrase, sizeof phrase, " %lld pause%s passee%s.", s.pauses_sautees,
                      pluriel(s.pauses_sautees), pluriel(s.pauses_sautees));
        texte += phrase;
    }
    return texte;
}

bool annoncer_bilan(Json& cfg, const Json& historique, double maintenant,
                    const SortiesBilan& sorties) {
    std::string aujourdhui = date_iso(maintenant);
    if (cfg_texte(cfg, "bilan_dit") == aujourdhui) return false;
    std::string phrase = phrase_bilan(historique, maintenant);
    if (phrase.empty()) return false;
    cfg["bilan_dit"] = aujourdhui;
    if (sorties.sauver_config) sorties.sauver_config();
    if (sorties.notifier) sorties.notifier("Ta journée", phrase);
    if (sorties.dire) sorties.dire(phrase);
    return true;
}

} // namespace veltora
