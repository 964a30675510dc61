// Figures computed from the journal: today, this week, this month, the last seven days, the
// breaks that did the most good, and the day's one-sentence summary.
#pragma once

#include "breaks/catalogue.h"
#include "core/fichiers.h"
#include "core/historique.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace veltora {

// Short weekday names, Monday first.
inline constexpr std::array<const char*, 7> JOURS_COURTS = {"lun", "mar", "mer", "jeu",
                                                            "ven", "sam", "dim"};

struct StatsPeriode {
    long long sessions = 0;  // completed work entries
    long long travail_s = 0; // real work: length less absence, never negative per entry
    long long absent_s = 0;
    long long pauses_prises = 0; // completed breaks and lunches
    long long pauses_sautees = 0;
    long long jours_actifs = 0; // dates with a completed work entry
};

struct JourTravail {
    std::string nom; // JOURS_COURTS
    long long minutes = 0;
    bool aujourdhui = false;
};

// Local dates ("%Y-%m-%d") of "jour", "semaine" (from Monday) or any other key, taken as "mois"
// (from the 1st), up to the day of `maintenant`; oldest first.
std::vector<std::string> dates_periode(const std::string& periode, double maintenant);

StatsPeriode stats_periode(const Historique& historique, double maintenant,
                           const std::string& periode = "jour");

// The last seven days, oldest first, today last.
std::vector<JourTravail> travail_sept_jours(const Historique& historique, double maintenant);

// At most `limite` (title, score) pairs of breaks with a positive score, best first. `pauses` is
// the break catalogue; a break it no longer holds shows its id.
std::vector<std::pair<std::string, int>> pauses_utiles(const Historique& historique,
                                                       const std::vector<Pause>& pauses,
                                                       std::size_t limite = 3);

// Everything the statistics show, in one walk over the journal: what follows every write.
struct ResumeJournal {
    StatsPeriode jour, semaine, mois;
    std::vector<JourTravail> sept_jours;
    std::vector<std::pair<std::string, int>> pauses_utiles;
};
ResumeJournal resume_journal(const Historique& historique, const std::vector<Pause>& pauses,
                             double maintenant, std::size_t limite = 3);

// "3 sessions, 1 heure 23 de travail, 2 pauses prises. 1 pause passee." or empty text.
std::string phrase_bilan(const Historique& historique, double maintenant);

struct SortiesBilan {
    std::function<void()> sauver_config;
    std::function<void(const std::string& titre, const std::string& texte)> notifier;
    std::function<void(const std::string& texte)> dire;
};

// Announces the day's summary at most once per calendar day (cfg "bilan_dit"); a day with
// nothing to say leaves the day open. True when it announced.
bool annoncer_bilan(Json& cfg, const Historique& historique, double maintenant,
                    const SortiesBilan& sorties);

} // namespace veltora
