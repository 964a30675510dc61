// The journal over about ten years of use (100,000 entries): what every phase change costs.
// Budgets on the reference machine: refresh < 30 ms, save < 150 ms, load < 300 ms.
#include "app/config.h"
#include "app/heure_locale.h"
#include "app/journal.h"
#include "tracking/statistiques.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

using namespace veltora;

namespace {

class HorlogeFixe : public Clock {
public:
    double t = 0;
    double now() const override { return t; }
    double monotonic() const override { return t; }
};

const double MAINTENANT = depuis_local(2025, 3, 12, 17, 0, 0);

// 100,000 entries, oldest first, ending today: work and breaks, some with an intention,
// a guided break and feedback.
Json journal_genere() {
    Json h = Json::array();
    const int total = 100000;
    const char* ressentis[] = {"mieux", "pareil", "moins_bien"};
    for (int i = 0; i < total; ++i) {
        int jours_avant = (total - 1 - i) / 27;
        double debut = MAINTENANT - 8 * 3600 - jours_avant * 86400.0 + (i % 27) * 1000.0;
        bool travail = i % 2 == 0;
        Json e = Json::object();
        e["date"] = date_iso(debut);
        e["debut"] = heure_iso(debut);
        e["fin"] = heure_iso(debut + (travail ? 1500 : 300));
        e["type"] = travail ? "work" : (i % 8 == 7 ? "long" : "short");
        e["duree_prevue"] = travail ? 1500 : 300;
        e["duree_reelle"] = travail ? 1500 - i % 200 : 300;
        e["terminee"] = i % 5 != 0;
        e["sautee"] = !travail && i % 5 == 0;
        e["mode"] = i % 3 ? "classique" : "bureau";
        if (i % 7 == 0) e["absent_s"] = 60 + i % 300;
        if (travail && i % 4 == 0) e["intention"] = "relire le chapitre " + std::to_string(i % 40) + " — été";
        if (!travail) {
            e["pause_id"] = "pause-" + std::to_string(i % 30);
            if (i % 3 == 0) e["etat"] = "nuque";
            e["pause_faite"] = i % 4 != 1;
            if (i % 3 != 2) e["ressenti"] = ressentis[i % 3];
        }
        h.push_back(std::move(e));
    }
    return h;
}

const Json& journal() {
    static const Json h = journal_genere();
    return h;
}

const Json& catalogue() {
    static const Json c = [] {
        Json p = Json::array();
        for (int i = 0; i < 30; ++i)
            p.push_back({{"id", "pause-" + std::to_string(i)}, {"title", "Pause " + std::to_string(i)}});
        return p;
    }();
    return c;
}

// A home folder of its own, so saving never touches the user's journal.
struct Maison {
    std::string dossier;
    Maison() {
        char modele[] = "/tmp/veltora-bench-XXXXXX";
        dossier = mkdtemp(modele) ? modele : "/tmp";
        setenv("HOME", dossier.c_str(), 1);
    }
    ~Maison() {
        std::error_code ec;
        std::filesystem::remove_all(dossier, ec);
    }
};

// What follows every journal write: the three periods, the seven days, the helpful breaks.
void BM_RafraichirApresEcriture(benchmark::State& state) {
    const Json& h = journal();
    catalogue();
    for (auto _ : state) {
        benchmark::DoNotOptimize(resume_journal(h, catalogue(), MAINTENANT, 1));
    }
}
BENCHMARK(BM_RafraichirApresEcriture)->Unit(benchmark::kMillisecond);

void BM_SaveHistorique(benchmark::State& state) {
    Maison maison;
    HorlogeFixe horloge;
    Journal j(horloge);
    journal();
    for (auto _ : state) benchmark::DoNotOptimize(j.save_historique(journal()));
    state.counters["octets"] = static_cast<double>(historique_en_texte(journal()).size());
}
BENCHMARK(BM_SaveHistorique)->Unit(benchmark::kMillisecond);

void BM_LoadHistorique(benchmark::State& state) {
    Maison maison;
    HorlogeFixe horloge;
    Journal j(horloge);
    j.save_historique(journal());
    for (auto _ : state) benchmark::DoNotOptimize(j.load_historique().size());
    if (j.historique() != journal()) state.SkipWithError("the journal did not read back");
}
BENCHMARK(BM_LoadHistorique)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
void BM_StatsJour(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(stats_periode(journal(), MAINTENANT, "mois"));
}
BENCHMARK(BM_StatsJour)->Unit(benchmark::kMillisecond);
void BM_Sept(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(travail_sept_jours(journal(), MAINTENANT));
}
BENCHMARK(BM_Sept)->Unit(benchmark::kMillisecond);
void BM_Utiles(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pauses_utiles(journal(), catalogue(), 1));
}
BENCHMARK(BM_Utiles)->Unit(benchmark::kMillisecond);
}
namespace {
void BM_UnePasse(benchmark::State& state) {
    for (auto _ : state) {
        long long n = 0;
        for (const Json& e : journal()) {
            const auto& obj = e.get_ref<const Json::object_t&>();
            for (const auto& [k, v] : obj) {
                if (k.size() == 8 && k == "ressenti" && v.is_string()) n += v.get_ref<const std::string&>().size();
                else if (k.size() == 4 && k == "date" && v.is_string()) n += v.get_ref<const std::string&>()[9];
                else if (k.size() == 8 && k == "pause_id" && v.is_string()) n += v.get_ref<const std::string&>().size();
            }
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_UnePasse)->Unit(benchmark::kMillisecond);
void BM_Dates(benchmark::State& state) {
    for (auto _ : state) {
        long long n = 0;
        for (const Json& e : journal()) {
            const auto& obj = e.get_ref<const Json::object_t&>();
            if (!obj.empty() && obj.front().first == "date" && obj.front().second.is_string()) n += obj.front().second.get_ref<const std::string&>()[9];
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Dates)->Unit(benchmark::kMillisecond);
}
namespace {
const std::string& texte_journal() { static const std::string t = historique_en_texte(journal()); return t; }
void BM_Serialiser(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(historique_en_texte(journal()));
}
BENCHMARK(BM_Serialiser)->Unit(benchmark::kMillisecond);
void BM_EcrireAtomique(benchmark::State& state) {
    Maison maison;
    for (auto _ : state) benchmark::DoNotOptimize(ecrire_atomique(HISTO_PATH(), texte_journal()));
}
BENCHMARK(BM_EcrireAtomique)->Unit(benchmark::kMillisecond);
void BM_LireFichier(benchmark::State& state) {
    Maison maison;
    ecrire_atomique(HISTO_PATH(), texte_journal());
    for (auto _ : state) benchmark::DoNotOptimize(lire_fichier(HISTO_PATH()));
}
BENCHMARK(BM_LireFichier)->Unit(benchmark::kMillisecond);
void BM_LireJson(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(lire_json(texte_journal()));
}
BENCHMARK(BM_LireJson)->Unit(benchmark::kMillisecond);
void BM_NlohmannSeul(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(texte_journal(), nullptr, false));
}
BENCHMARK(BM_NlohmannSeul)->Unit(benchmark::kMillisecond);
}
