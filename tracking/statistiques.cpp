/*
 * Turns journal entries into period totals, a seven-day work chart, a ranking of breaks and a
 * one-sentence daily summary. Entries are decoded by lire into a Lecture, filtered by comparing
 * ISO date text, then added to Somme or Semaine accumulators, whose resultat rounds down to whole
 * numbers. Both accumulators dereference the entry's date without testing it, so their callers
 * drop undated entries first. stats_periode and travail_sept_jours look at the date before
 * decoding the rest, while resume_journal decodes each entry because break scores cover the whole
 * journal.
 */
#include "tracking/statistiques.h"

#include "breaks/score.h"
#include "core/config.h"
#include "core/heure_locale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>

namespace veltora {

namespace {

// The fields the statistics read, each with its default when missing or of another type.
// One walk over the entry's keys: a journal of years is read whole after every write. The
// texts are views into the journal, which outlives every reader here.
struct Lecture {
    std::optional<std::string_view> date, type, pause_id, ressenti;
    double reelle = 0, absent = 0;
    bool terminee = false, sautee = false;
};

using Valeur = Historique::Valeur;

std::optional<std::string_view> texte_de(const Valeur& v) {
    if (!v.est_texte()) return std::nullopt;
    return v.texte();
}
// An infinity or NaN becomes 0, since a single one added to a running total would spoil the whole
// sum.
double nombre_de(const Valeur& v) {
    double d = v.nombre();
    return std::isfinite(d) ? d : 0.0;
}

// The date alone, found first where the journal writes it.
std::optional<std::string_view> date_de_entree(const Historique::Entree& e) {
    for (const auto& c : e)
        if (c.cle() == "date") return texte_de(c.valeur());
    return std::nullopt;
}

Lecture lire(const Historique::Entree& e) {
    Lecture l;
    for (const auto& c : e) {
        const std::string_view k = c.cle();
        const Valeur& v = c.valeur();
        // Grouping by key length leaves at most four comparisons per key. A new field must go
        // under the case of its own length: "pause_id" has 8 characters, "duree_reelle" 12.
        switch (k.size()) {
        case 4:
            if (k == "date")
                l.date = texte_de(v);
            else if (k == "type")
                l.type = texte_de(v);
            break;
        case 6:
            if (k == "sautee") l.sautee = v.booleen();
            break;
        case 8:
            if (k == "terminee")
                l.terminee = v.booleen();
            else if (k == "absent_s")
                l.absent = nombre_de(v);
            else if (k == "pause_id")
                l.pause_id = texte_de(v);
            else if (k == "ressenti")
                l.ressenti = texte_de(v);
            break;
        case 12:
            if (k == "duree_reelle") l.reelle = nombre_de(v);
            break;
        default:
            break;
        }
    }
    return l;
}

// Clamped per entry: 600 s long with 900 s of absence counts as 0, not as -300 taken from the
// other entries.
double travail_reel(const Lecture& l) {
    return std::max(0.0, l.reelle - l.absent);
}

// Rounds down, so 59.9 gives 59. Converting a double outside the range of long long is undefined,
// hence the clamp just inside 2^63; NaN would pass through the clamp and is handled first.
long long en_entier(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<long long>(std::clamp(std::floor(v), -9e18, 9e18));
}

// Calendar days are counted on the local calendar, not in 86,400-second steps: a 23- or 25-hour
// day at a daylight-saving change would otherwise skip or repeat a date near midnight.
HeureLocale jour_avant(const HeureLocale& aujourdhui, int k) {
    // The day can fall to zero or below: on the 2nd with k = 6 it is -4, which depuis_local has to
    // carry into the previous month. Noon leaves room for a clock change of an hour on either side
    // without touching another date.
    return en_local(depuis_local(aujourdhui.annee, aujourdhui.mois, aujourdhui.jour - k, 12));
}

// Zero padding makes text order match date order, which the comparisons and the binary search of
// Somme rely on.
std::string date_texte(const HeureLocale& h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", h.annee, h.mois, h.jour);
    return buf;
}

// One period being summed. Its dates run oldest first; ISO dates sort as text.
class Somme {
  public:
    // The list must be sorted and hold at least one date, as premiere and contient read its ends
    // unchecked. dates_periode meets both conditions, since it ends with today.
    explicit Somme(std::vector<std::string> dates) : dates_(std::move(dates)) {}
    const std::string& premiere() const { return dates_.front(); }
    bool contient(std::string_view d) const {
        // The two bounds reject older and later entries cheaply. The search then rejects text that
        // sorts between them without being a listed date, such as a date followed by a time.
        return d >= dates_.front() && d <= dates_.back() &&
               std::binary_search(dates_.begin(), dates_.end(), d);
    }
    void compter(const Lecture& l) {
        if (!l.type) return;
        if (*l.type == "work") {
            // Unfinished work adds its time and absence below, but neither a session nor an active
            // day.
            if (l.terminee) {
                ++s_.sessions;
                // A set, so three completed sessions on one date make one active day. It holds
                // views into the journal, which must stay unchanged until resultat has run.
                actifs_.insert(*l.date);
            }
            travail_ += travail_reel(l);
            absent_ += l.absent;
        } else if (*l.type == "short" || *l.type == "long" || *l.type == "dej") {
            if (l.terminee) ++s_.pauses_prises;
            if (l.sautee) ++s_.pauses_sautees;
        }
    }
    StatsPeriode resultat() const {
        // Fractions are dropped once, from the totals: two entries of 0.6 s give 1 s, where
        // rounding each would give 0.
        StatsPeriode s = s_;
        s.travail_s = en_entier(travail_);
        s.absent_s = en_entier(absent_);
        s.jours_actifs = static_cast<long long>(actifs_.size());
        return s;
    }

  private:
    std::vector<std::string> dates_;
    StatsPeriode s_;
    double travail_ = 0, absent_ = 0;
    std::set<std::string_view> actifs_;
};

// The seven days being summed.
class Semaine {
  public:
    explicit Semaine(double maintenant) {
        HeureLocale h = en_local(maintenant);
        // dates_, jours_ and secondes_ share one index: 0 is six days ago and 6 is today.
        for (int k = 6; k >= 0; --k) {
            HeureLocale j = jour_avant(h, k);
            dates_.push_back(date_texte(j));
            jours_.push_back({JOURS_COURTS[static_cast<std::size_t>(j.jour_semaine)], 0, k == 0});
        }
    }
    const std::string& premiere() const { return dates_.front(); }
    void compter(const Lecture& l) {
        if (!l.type || *l.type != "work") return;
        // An unlisted date, including one after today, is ignored here, so callers need only
        // discard what is older than premiere. Unfinished work counts too.
        auto it = std::find(dates_.begin(), dates_.end(), *l.date);
        if (it != dates_.end())
            secondes_[static_cast<std::size_t>(it - dates_.begin())] += travail_reel(l);
    }
    std::vector<JourTravail> resultat() const {
        auto jours = jours_;
        for (std::size_t i = 0; i < jours.size(); ++i)
            jours[i].minutes = en_entier(secondes_[i] / 60.0);
        return jours;
    }

  private:
    std::vector<std::string> dates_;
    std::vector<JourTravail> jours_;
    std::array<double, 7> secondes_{};
};

std::vector<std::pair<std::string, int>> meilleures(Scores scores, const std::vector<Pause>& pauses,
                                                    std::size_t limite) {
    // Stable, so breaks with equal scores keep the order they came in.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // Cutting before the positive test loses nothing, because scores now descend: with a limit of
    // 3, the scores 5, 2, 0, -1 are cut to 5, 2, 0 and yield two pairs.
    if (scores.size() > limite) scores.resize(limite);
    std::vector<std::pair<std::string, int>> utiles;
    for (const auto& [id, score] : scores) {
        if (score <= 0) continue;
        const Pause* p = pause_par_id(pauses, id);
        utiles.emplace_back(p ? p->title : id, score);
    }
    return utiles;
}

} // namespace

std::vector<std::string> dates_periode(const std::string& periode, double maintenant) {
    HeureLocale h = en_local(maintenant);
    // Number of days before today. On a Wednesday "semaine" gives 2, hence three dates from
    // Monday; on the 12th the month gives 11, hence twelve dates.
    int jours = 0;
    if (periode == "jour")
        jours = 0;
    else if (periode == "semaine")
        jours = h.jour_semaine;
    else
        jours = h.jour - 1;
    std::vector<std::string> dates;
    for (int k = jours; k >= 0; --k)
        dates.push_back(date_texte(jour_avant(h, k)));
    return dates;
}

StatsPeriode stats_periode(const Historique& historique, double maintenant,
                           const std::string& periode) {
    Somme somme(dates_periode(periode, maintenant));
    for (const auto& e : historique) {
        // Only entries inside the period pay for a full decoding.
        auto date = date_de_entree(e);
        if (!date || !somme.contient(*date)) continue;
        somme.compter(lire(e));
    }
    return somme.resultat();
}

std::vector<JourTravail> travail_sept_jours(const Historique& historique, double maintenant) {
    Semaine semaine(maintenant);
    for (const auto& e : historique) {
        auto date = date_de_entree(e);
        if (!date || *date < semaine.premiere()) continue;
        semaine.compter(lire(e));
    }
    return semaine.resultat();
}

std::vector<std::pair<std::string, int>>
pauses_utiles(const Historique& historique, const std::vector<Pause>& pauses, std::size_t limite) {
    return meilleures(score_pauses(historique), pauses, limite);
}

ResumeJournal resume_journal(const Historique& historique, const std::vector<Pause>& pauses,
                             double maintenant, std::size_t limite) {
    Somme jour(dates_periode("jour", maintenant));
    Somme semaine(dates_periode("semaine", maintenant));
    Somme mois(dates_periode("mois", maintenant));
    Semaine sept(maintenant);
    CumulScores scores;
    // The earliest of the three starts. On the 2nd of a month the seven days reach back into the
    // previous month; on the 20th the 1st is the earliest.
    const std::string recent = std::min({semaine.premiere(), mois.premiere(), sept.premiere()});
    for (const auto& e : historique) {
        Lecture l = lire(e);
        // Must stay above the date filter: ratings count whatever their age, even on an undated
        // entry.
        if (l.pause_id && l.ressenti) scores.ajouter(*l.pause_id, *l.ressenti);
        if (!l.date || *l.date < recent) continue;
        // The periods overlap, so an entry of today is added to all three.
        for (Somme* s : {&jour, &semaine, &mois})
            if (s->contient(*l.date)) s->compter(l);
        sept.compter(l);
    }
    return {jour.resultat(), semaine.resultat(), mois.resultat(), sept.resultat(),
            meilleures(scores.scores(), pauses, limite)};
}

std::string phrase_bilan(const Historique& historique, double maintenant) {
    StatsPeriode s = stats_periode(historique, maintenant, "jour");
    // A day with only skipped breaks or unfinished work yields no sentence.
    if (s.sessions == 0 && s.pauses_prises == 0) return {};
    auto pluriel = [](long long n) { return n > 1 ? "s" : ""; };
    char travail[96];
    // 4980 s gives h = 1 and reste = 1380, written "1 heure 23". Below an hour, the plural starts
    // at 120 s, so 119 s reads "1 minute".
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
    // Copied out before the buffer is reused for the skipped breaks.
    std::string texte = phrase;
    if (s.pauses_sautees > 0) {
        std::snprintf(phrase, sizeof phrase, " %lld pause%s passee%s.", s.pauses_sautees,
                      pluriel(s.pauses_sautees), pluriel(s.pauses_sautees));
        texte += phrase;
    }
    return texte;
}

bool annoncer_bilan(Json& cfg, const Historique& historique, double maintenant,
                    const SortiesBilan& sorties) {
    std::string aujourdhui = date_iso(maintenant);
    // This overload of lire reads a setting by its key; it is not the entry decoder above.
    if (lire(cfg, CLE_BILAN_DIT) == aujourdhui) return false;
    std::string phrase = phrase_bilan(historique, maintenant);
    if (phrase.empty()) return false;
    // The mark is written before the save so that the callback can store it, and before the
    // announcement so that a second call the same day returns false.
    ecrire(cfg, CLE_BILAN_DIT, aujourdhui);
    if (sorties.sauver_config) sorties.sauver_config();
    if (sorties.notifier) sorties.notifier("Ta journée", phrase);
    if (sorties.dire) sorties.dire(phrase);
    return true;
}

} // namespace veltora
