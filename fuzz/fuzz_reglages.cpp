// Whatever bytes sit in the settings file: the program built on them (the record, every reader,
// the rhythms and favourites, the office plan, the engine running and skipping phases in free
// and office mode) neither crashes nor hangs, the reader that skips unknown keys agrees with the
// whole document where that one reads it, and what is saved reads back as it was.
//
//   fuzz_reglages -max_total_time=600 fuzz/corpus/chargeurs
#include "core/config.h"
#include "core/heure_locale.h"
#include "core/lecture_json.h"
#include "core/mode_bureau.h"
#include "core/moteur.h"
#include "core/plan_bureau.h"
#include "core/rythmes.h"
#include "core/tamis_json.h"
#include "tests/support/fakes.h"
#include "tests/support/sorties.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace veltora;

namespace {

std::string forme(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::strict);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "Europe/Paris", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(data), taille);

    // Skipping the unknown keys changes nothing of the record. The sieve that skips them checks
    // only the shape of what it drops, so it may take a file whose dropped part the whole
    // reader refuses, never the other way round.
    auto entier = analyser_json(texte);
    auto lu = config_depuis_texte(texte);
    if (entier && entier->is_object() && !lu) std::abort();
    if (entier && !entier->is_object() && lu) std::abort();
    // The file arrives in pieces: wherever they are cut, the sieve keeps the same.
    {
        TamisObjet entier_d_un_coup(cle_connue), en_deux(cle_connue);
        entier_d_un_coup.ajouter(texte);
        const std::size_t coupe = taille ? data[0] % (taille + 1) : 0;
        en_deux.ajouter(texte.substr(0, coupe));
        en_deux.ajouter(texte.substr(coupe));
        if (entier_d_un_coup.finir() != en_deux.finir()) std::abort();
    }
    Json cfg = lu ? *lu : DEFAULTS();
    if (entier && forme(config_depuis(*entier)) != forme(cfg)) std::abort();
    if (cfg.size() != DEFAULTS().size() || lire(cfg, CLE_FAVORIS).size() > MAX_FAVORIS)
        std::abort();

    // Saved and read back, it is the same record.
    auto relu = config_depuis_texte(json_une_ligne(cfg, true));
    if (!relu || (cfg_bool(cfg, "en_secondes") && *relu != cfg)) std::abort();

    // Every reader of every key, by name and by type.
    for (auto it = cfg.begin(); it != cfg.end(); ++it) {
        const char* cle = it.key().c_str();
        cfg_nombre(cfg, cle);
        cfg_entier(cfg, cle);
        cfg_bool(cfg, cle);
        cfg_texte(cfg, cle);
        lire(cfg, Cle<Json>{cle});
    }

    // Rhythms and favourites as the chips and the settings card use them.
    test::FakeClock horloge;
    horloge.wall = depuis_local(2025, 3, 10, 8, 59, 0); // a Monday, just before the office day
    Reglages reglages(cfg);
    const Json rythmes = tous_les_rythmes(reglages.json());
    for (const Json& r : rythmes) {
        cfg_texte(r, "nom");
        cfg_bool(r, "fourni");
        cfg_nombre(r, "work");
    }
    rythme_courant(reglages.json());
    for (const char* k : {"work", "short", "long", "cycles"}) {
        valeur_rail(reglages.json(), k);
        if (const Bornes* b = bornes_de(BORNES_DUREE, k))
            pas_sur_rail(reglages, k, 1, b->bas, b->haut);
    }
    renommer_favori(reglages, 0, " Matin ");
    enregistrer_favori(reglages);
    oublier_favori(reglages, 0);
    appliquer_rythme(reglages, rythmes.size() - 1);
    plan_bureau(reglages.json(), horloge.now());

    // The engine, in the mode the file asks for: start, run, skip, reset.
    test::FakeTimers minuteries(horloge);
    test::RolesEnregistres roles(horloge);
    Moteur moteur(reglages, horloge, minuteries, roles.roles());
    JourneeBureau bureau(reglages, horloge, moteur, roles.roles());
    moteur.set_bureau(&bureau);
    moteur.reset();
    moteur.toggle();
    // a few ticks each: phases of a few seconds (a hostile file's) end and roll over within them
    minuteries.advance(6);
    moteur.skip();
    minuteries.advance(4);
    moteur.reset();
    return 0;
}
