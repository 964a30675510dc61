// The journal over about ten years of use (100,000 entries): what every phase change costs, and
// what it holds in memory.
// Budgets on the reference machine: refresh < 30 ms, save < 150 ms, load < 300 ms; the entries
// well under 10 MB, the whole program with them at most 50 MB resident.
#include "core/config.h"
#include "core/heure_locale.h"
#include "core/journal.h"
#include "tracking/statistiques.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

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
Historique journal_genere() {
    Historique h;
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
        if (travail && i % 4 == 0)
            e["intention"] = "relire le chapitre " + std::to_string(i % 40) + " — été";
        if (!travail) {
            e["pause_id"] = "pause-" + std::to_string(i % 30);
            if (i % 3 == 0) e["etat"] = "nuque";
            e["pause_faite"] = i % 4 != 1;
            if (i % 3 != 2) e["ressenti"] = ressentis[i % 3];
        }
        h.ajouter(e);
    }
    return h;
}

const Historique& journal() {
    static const Historique h = journal_genere();
    return h;
}

// Resident memory of this process, in megabytes.
double resident_mo() {
    std::ifstream statm("/proc/self/statm");
    double taille = 0, resident = 0;
    if (!(statm >> taille >> resident)) return 0;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

const std::vector<Pause>& catalogue() {
    static const std::vector<Pause> c = [] {
        std::vector<Pause> p(30);
        for (int i = 0; i < 30; ++i) {
            p[i].id = "pause-" + std::to_string(i);
            p[i].title = "Pause " + std::to_string(i);
        }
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
    const Historique& h = journal();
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
    for (auto _ : state)
        benchmark::DoNotOptimize(j.save_historique(journal()));
    state.counters["octets"] = static_cast<double>(historique_en_texte(journal()).size());
}
BENCHMARK(BM_SaveHistorique)->Unit(benchmark::kMillisecond);

void BM_LoadHistorique(benchmark::State& state) {
    Maison maison;
    HorlogeFixe horloge;
    Journal j(horloge);
    j.save_historique(journal());
    for (auto _ : state)
        benchmark::DoNotOptimize(j.load_historique().size());
    if (!(j.historique() == journal())) state.SkipWithError("the journal did not read back");
}
BENCHMARK(BM_LoadHistorique)->Unit(benchmark::kMillisecond);

// What the entries cost in memory: bytes per entry as held, and this process's resident size
// before the load, after it and after a save (the file's text must not stay behind).
void BM_MemoireHistorique(benchmark::State& state) {
    Maison maison;
    HorlogeFixe horloge;
    {
        Journal ecrivain(horloge);
        ecrivain.save_historique(journal());
    }
    for (auto _ : state) {
        state.PauseTiming();
        const double avant = resident_mo();
        state.ResumeTiming();
        Journal j(horloge);
        j.load_historique();
        state.PauseTiming();
        const double charge = resident_mo();
        j.sauver();
        const double sauve = resident_mo();
        const Historique& h = j.historique();
        state.counters["octets_par_entree"] =
            static_cast<double>(h.octets()) /
            static_cast<double>(std::max<std::size_t>(1, h.size()));
        state.counters["Mo_entrees"] = static_cast<double>(h.octets()) / (1024.0 * 1024.0);
        state.counters["rss_avant_Mo"] = avant;
        state.counters["rss_charge_Mo"] = charge;
        state.counters["rss_sauve_Mo"] = sauve;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemoireHistorique)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
