// The readers behind every loader, without the files: the same bytes as JSON text, as a journal,
// as settings and as each content list. Many times faster than the whole-loader target, so that
// long runs reach the odd inputs; what it finds, the whole-loader target then replays.
//
//   fuzz_lecteurs -max_total_time=600 fuzz/corpus/chargeurs
#include "breaks/catalogue.h"
#include "core/config.h"
#include "core/journal.h"
#include "core/lecture_json.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace veltora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille) {
    const std::string texte(reinterpret_cast<const char*>(data), taille);

    // The journal as its loader reads it: a list, whatever the text; saved and read back the same.
    const Historique h = historique_depuis(texte);
    if (historique_depuis(historique_en_texte(h)) != h) std::abort();

    const auto lu = analyser_json(texte);
    // the journal takes exactly the arrays the document reader takes, element for element
    if (lu && lu->is_array() ? Historique(*lu) != h : !h.empty()) std::abort();
    if (!lu) return 0;

    // The settings: every key of the defaults, whatever was read.
    const Json cfg = config_depuis(*lu);
    if (!cfg.is_object() || cfg.size() != DEFAULTS().size()) std::abort();
    // what the store writes reads back as a settings record too
    const auto relu = analyser_json(json_une_ligne(cfg, true));
    if (!relu || config_depuis(*relu).size() != DEFAULTS().size()) std::abort();

    // The content lists, from the whole text and from each member of an object.
    lire_pauses(*lu);
    lire_conseils(*lu);
    lire_programmes(*lu);
    if (lu->is_object())
        for (const auto& [cle, valeur] : lu->items()) {
            lire_pauses(valeur);
            lire_conseils(valeur);
            lire_programmes(valeur);
        }
    return 0;
}
