// Whatever bytes sit in the journal, the settings file or one of the three content files: the
// loaders and every reader of what they load must neither crash nor hang, the fast reader must
// agree with the library's own parser, and what is saved must read back as it was.
//
//   fuzz_chargeurs -max_total_time=300 fuzz/corpus/chargeurs
#include "breaks/catalogue.h"
#include "breaks/programme.h"
#include "breaks/score.h"
#include "breaks/selection.h"
#include "core/config.h"
#include "core/heure_locale.h"
#include "core/journal.h"
#include "core/lecture_json.h"
#include "core/ressources.h"
#include "tracking/export.h"
#include "tracking/statistiques.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace veltora;

namespace {

class HorlogeFixe : public Clock {
  public:
    double now() const override { return 1741600000.0; }
    double monotonic() const override { return 0.0; }
};

// The library's parser behind the same nesting guard. The library stops at a NUL byte between
// tokens and ignores what follows; ours refuses the file, as no JSON text holds a NUL.
std::optional<Json> reference(const std::string& texte) {
    if (texte.find('\0') != std::string::npos) return std::nullopt;
    int profondeur = 0, max_profondeur = 0;
    bool dans_texte = false, echappe = false;
    for (char c : texte) {
        if (dans_texte) {
            if (echappe)
                echappe = false;
            else if (c == '\\')
                echappe = true;
            else if (c == '"')
                dans_texte = false;
            continue;
        }
        if (c == '"')
            dans_texte = true;
        else if (c == '[' || c == '{')
            max_profondeur = std::max(max_profondeur, ++profondeur);
        else if (c == ']' || c == '}')
            --profondeur;
    }
    if (max_profondeur > PROFONDEUR_JSON_MAX) return std::nullopt;
    Json j = Json::parse(texte, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// Draws that walk every branch of the weighted choice in turn.
class HasardCyclique : public Random {
  public:
    double uniform() override {
        valeur_ += 0.381966;
        if (valeur_ >= 1.0) valeur_ -= 1.0;
        return valeur_;
    }

  private:
    double valeur_ = 0.0;
};

// The resource folder whose three content files are links to one file, written once per input.
std::string ressources;
std::string contenu;

std::string forme(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::strict);
}

void ecrire(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << texte;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory where the system offers it: each input goes through five files.
    static char memoire[] = "/dev/shm/veltora-fuzz-XXXXXX";
    static char disque[] = "/tmp/veltora-fuzz-XXXXXX";
    const char* d = mkdtemp(memoire);
    if (!d) d = mkdtemp(disque);
    setenv("HOME", d ? d : "/tmp", 1);
    setenv("TZ", "Europe/Paris", 1);
    namespace fs = std::filesystem;
    ressources = (fs::path(d ? d : "/tmp") / "ressources").string();
    contenu = (fs::path(ressources) / "contenu.json").string();
    std::error_code ec;
    fs::create_directories(dossier_contenus(ressources), ec);
    for (const char* nom : {FICHIER_PAUSES, FICHIER_CONSEILS, FICHIER_PROGRAMMES})
        fs::create_symlink("../contenu.json", fs::path(dossier_contenus(ressources)) / nom, ec);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille) {
    const std::string texte(reinterpret_cast<const char*>(data), taille);
    const HorlogeFixe horloge;
    const double maintenant = horloge.now();

    // The fast reader reads exactly what the library reads, with the same value types.
    auto rapide = analyser_json(texte);
    auto lent = reference(texte);
    if (rapide.has_value() != lent.has_value()) std::abort();
    if (rapide && forme(*rapide) != forme(*lent)) std::abort();

    // The journal, through its file.
    ecrire(HISTO_PATH(), texte);
    Journal journal(horloge);
    const Historique& h = journal.load_historique();
    // the break list read from the same text, when it is the journal's array
    const std::vector<Pause> pauses =
        rapide && rapide->is_array() ? lire_pauses(*rapide) : std::vector<Pause>{};
    resume_journal(h, pauses, maintenant, 3);
    for (const char* p : {"jour", "semaine", "mois"})
        stats_periode(h, maintenant, p);
    travail_sept_jours(h, maintenant);
    pauses_utiles(h, pauses, 2);
    phrase_bilan(h, maintenant);
    score_pauses(h);
    journal_csv(h);
    journal_json(h);
    // saved and read back, it is the same journal
    if (historique_depuis(historique_en_texte(h)) != h) std::abort();

    // The settings, through their file.
    ecrire(CONFIG_PATH(), texte);
    ConfigStore store;
    Json cfg = store.load_config();
    if (!cfg.is_object() || cfg.size() != DEFAULTS().size()) std::abort();
    // (a record whose minutes migration stopped half-way keeps "en_secondes" false and would
    // migrate again: that is the settings store's known behaviour, not checked here)
    Json relu = config_depuis(*analyser_json(json_une_ligne(cfg, true)));
    if (cfg_bool(cfg, "en_secondes") && relu != cfg) std::abort();
    for (auto it = cfg.begin(); it != cfg.end(); ++it) {
        cfg_nombre(cfg, it.key().c_str());
        cfg_entier(cfg, it.key().c_str());
        cfg_texte(cfg, it.key().c_str());
    }
    Json temp = cfg;
    annoncer_bilan(temp, h, maintenant, {});

    // The three content files, and what reads them: selection, programme day and card.
    ecrire(contenu, texte);
    const Catalogue catalogue = charger_catalogue(ressources);
    Json cfg_programme = cfg;
    if (!catalogue.programmes.empty() && catalogue.programmes[0].id) {
        cfg_programme["programme_id"] = *catalogue.programmes[0].id;
        cfg_programme["programme_debut"] = date_iso(maintenant - 86400.0);
    }
    HasardCyclique hasard;
    Selecteur selecteur(catalogue, h, cfg_programme, horloge, hasard);
    for (const char* zone : {"", "yeux", "dos", "moral"}) {
        const Pause* p = selecteur.choisir_pause(std::string(zone), nullptr);
        if (!p) {
            if (!catalogue.pauses.empty()) std::abort();
            continue;
        }
        selecteur.choisir_conseil(*p, std::string(zone));
        selecteur.choisir_pause(std::nullopt, p);
    }
    pause_du_jour(cfg_programme, catalogue, maintenant);
    carte_programme(cfg_programme, catalogue.programmes, maintenant);
    carte_programme(cfg, catalogue.programmes, maintenant);
    basculer_programme(cfg_programme, catalogue.programmes, maintenant);
    return 0;
}
